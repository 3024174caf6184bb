// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

namespace velix::app {

// While an exchange with the module runs, the window keeps painting but takes no input
// that could send bytes: mouse, keys and buttons' shortcuts aimed at it are swallowed and the
// cursor shows that the program is busy. The window's own shortcuts, which send nothing,
// and closing the window stay possible.
class InputBlocker : public QObject
{
    Q_OBJECT
public:
    explicit InputBlocker(QWidget* window);
    ~InputBlocker() override;

    void setBlocking(bool blocking);
    // A control that can never send bytes (the traffic monitor's button) stays usable while
    // an exchange runs, so the user can watch a download as it goes.
    static void markSendFree(QWidget* widget);
    static bool isSendFree(const QWidget* widget);
    bool isBlocking() const { return m_blocking; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    bool m_blocking = false;
};

} // namespace velix::app
