// SPDX-License-Identifier: MIT
#pragma once

#include <QButtonGroup>
#include <QFrame>

class QLabel;

namespace velix::panels {

class PacketSender;

// The system panel, fraSystem: the module's layers, graphic layer, overlay and write mode,
// the query of its free buffer space, and the choice of the line's baud rate.
class SystemPanel : public QFrame
{
    Q_OBJECT
public:
    explicit SystemPanel(PacketSender& sender, QWidget* parent = nullptr);

    // The option of the rate now in force, 0 to 9.
    int selectedBaudIndex() const { return m_optBaud.checkedId(); }
    QButtonGroup& baudOptions() { return m_optBaud; }

private:
    void buildLayerRow();
    void buildSettingRows();
    void buildBufferQuery();
    void buildBaudFrame();
    void readBufferFree();
    void onBaudToggled(int index, bool checked);
    void onBaudChosen(qint32 rate);
    void onBaudRefused(qint32 rate);

    PacketSender& m_sender;
    QButtonGroup m_optBaud;
    int m_baudInForce;
    QLabel* m_freeSpace = nullptr; // the buffer's free space, as last answered
};

} // namespace velix::panels
