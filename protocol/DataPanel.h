/*
 * Declares a frame holding a reference to a PacketSender, which must outlive the panel.
 */
#pragma once

#include <QFrame>

namespace velix::protocol {

class PacketSender;

class DataPanel : public QFrame
{
    Q_OBJECT
public:
    explicit DataPanel(PacketSender& sender, QWidget* parent = nullptr);

private:
    PacketSender& m_sender;
};

} // namespace velix::protocol
