#pragma once

#include <QWidget>

class LcdView;
class QLabel;

namespace velix::emulator {
struct DecodedItem;
}

// The emulator's window: the module's screen and, under it, the pseudo-terminal to open in
// the panel and the last thing the module received.
class EmulatorWindow : public QWidget
{
    Q_OBJECT

public:
    explicit EmulatorWindow(const QString& ptyPath, QWidget* parent = nullptr);

    LcdView* lcd() const { return m_lcd; }
    void showItem(const velix::emulator::DecodedItem& item);
    void showProblem(const QString& message);

private:
    void setStatus(const QString& text);

    LcdView* m_lcd = nullptr;
    QLabel* m_status = nullptr;
    QString m_ptyPath;
};
