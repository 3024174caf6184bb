// SPDX-License-Identifier: MIT
#pragma once

#include <QTimer>
#include <QWidget>

class LcdView;
class QLabel;

namespace velix::protocol {
struct DecodedItem;
}
namespace velix::module {
class Display;
}

namespace velix::emulator {
} // namespace velix::emulator

// The emulator's window: the module's screen and, under it, the pseudo-terminal to open in
// the panel and the last thing the module received.
class EmulatorWindow : public QWidget
{
    Q_OBJECT

public:
    EmulatorWindow(const velix::module::Display& display, const QString& ptyPath, double scale,
                   QWidget* parent = nullptr);

    LcdView* lcd() const { return m_lcd; }
    void showItem(const velix::protocol::DecodedItem& item);
    void showProblem(const QString& message);
    // The module is on another pseudo-terminal now (plugged in again after a hang-up).
    void setPtyPath(const QString& path);

private:
    void setStatus(const QString& text);
    void repaintScreen();
    void blink();

    const velix::module::Display& m_display;
    LcdView* m_lcd = nullptr;
    QLabel* m_status = nullptr;
    QString m_ptyPath;
    // Items come in bursts (a demonstration, a download); the screen is redrawn once a burst
    // has passed rather than once an item.
    QTimer m_redraw;
    QTimer m_blink;
    bool m_blinkOn = true;
};
