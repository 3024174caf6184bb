#pragma once

#include <QButtonGroup>
#include <QFrame>

namespace velix::protocol {

class PacketSender;

// The system panel, fraSystem: the module's display settings, the buffer query and the
// choice of the line's baud rate.
class SystemPanel : public QFrame
{
    Q_OBJECT
public:
    explicit SystemPanel(PacketSender& sender, QWidget* parent = nullptr);

    // The option of the rate now in force, 0 to 9.
    int selectedBaudIndex() const { return m_optBaud.checkedId(); }
    QButtonGroup& baudOptions() { return m_optBaud; }

private:
    void buildBaudFrame();
    void onBaudClicked(int index);
    void onBaudChosen(int index);
    void onBaudRefused(int index);

    PacketSender& m_sender;
    QButtonGroup m_optBaud;
    int m_baudInForce;
};

} // namespace velix::protocol
