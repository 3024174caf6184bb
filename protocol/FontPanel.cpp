/*
 * Constructs the font frame, named "fraFont", keeping a reference to the sender it is given.
 */
#include "FontPanel.h"

#include "PacketSender.h"

namespace velix::protocol {

FontPanel::FontPanel(PacketSender& sender, QWidget* parent) : QFrame(parent), m_sender(sender)
{
    setObjectName(QStringLiteral("fraFont"));
}

} // namespace velix::protocol
