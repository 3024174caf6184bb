// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class QWidget;

namespace velix::app {

class StatusBar;

// Shows what a command control would send, from its fields as they are now, whenever the
// mouse comes over it or the keyboard brings the focus to it: in the status bar's preview
// slot and as the control's tooltip. The text goes from the slot when both mouse and focus
// have left, unless another control's preview has taken it since. What the user was told
// stays where it is throughout.
class PreviewTips : public QObject
{
    Q_OBJECT
public:
    // Watches every control of the window that has a preview; call once all are built.
    PreviewTips(QWidget* window, StatusBar& status);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static std::optional<QString> describe(QWidget* control);
    void show(QWidget* control, bool inStatusBar);
    void withdraw(QWidget* control);

    StatusBar& m_status;
    QPointer<QWidget> m_shown; // the control whose preview the slot shows
};

} // namespace velix::app
