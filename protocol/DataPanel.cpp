/*
 * Builds the data frame, naming it fraData and keeping the sender it was given.
 */
#include "DataPanel.h"

#include "PacketSender.h"

namespace velix::protocol {

DataPanel::DataPanel(PacketSender& sender, QWidget* parent) : QFrame(parent), m_sender(sender)
{
    setObjectName(QStringLiteral("fraData"));
}

} // namespace velix::protocol
