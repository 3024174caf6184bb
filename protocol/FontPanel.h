/*
 * Declares a frame that holds a packet sender by reference, so that sender must outlive the panel.
 */
#pragma once

#include <QFrame>

namespace velix::protocol {

class PacketSender;

class FontPanel : public QFrame
{
    Q_OBJECT
public:
    explicit FontPanel(PacketSender& sender, QWidget* parent = nullptr);

private:
    PacketSender& m_sender;
};

} // namespace velix::protocol
