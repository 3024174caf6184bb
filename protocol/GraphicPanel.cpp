/*
 * Constructs the graphic frame, named "fraGraphic", keeping a reference to the sender it is given.
 */
#include "GraphicPanel.h"

#include "PacketSender.h"

namespace velix::protocol {

GraphicPanel::GraphicPanel(PacketSender& sender, QWidget* parent) : QFrame(parent), m_sender(sender)
{
    setObjectName(QStringLiteral("fraGraphic"));
}

} // namespace velix::protocol
