// SPDX-License-Identifier: MIT
#include "app/PreviewTips.h"

#include "app/StatusBar.h"
#include "panels/PacketPreview.h"

#include <QFocusEvent>
#include <QWidget>

namespace velix::app {

PreviewTips::PreviewTips(QWidget* window, StatusBar& status) : QObject(window), m_status(status)
{
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!panels::hasPreview(control))
            continue;
        control->installEventFilter(this);
        // What the control sends is its description for screen readers from the start (and
        // reading it gives each of its fields its range).
        describe(control);
    }
}

std::optional<QString> PreviewTips::describe(QWidget* control)
{
    const std::optional<panels::Preview> preview = panels::previewOf(control);
    if (!preview)
        return std::nullopt;
    const QString text = preview->text();
    control->setAccessibleDescription(text);
    return text;
}

bool PreviewTips::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Enter:
        show(control, true);
        break;
    case QEvent::FocusIn: {
        // The window coming back to the front is no move of the user's: the preview slot
        // stays as it was.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            show(control, true);
        break;
    }
    case QEvent::ToolTip:
        // The fields may have changed while the mouse rested here.
        show(control, control == m_shown);
        break;
    case QEvent::Leave:
    case QEvent::FocusOut:
        withdraw(control);
        break;
    default:
        break;
    }
    return false;
}

void PreviewTips::show(QWidget* control, bool inStatusBar)
{
    // Kept fresh at every look, so the description a screen reader reads on focus is now's.
    const std::optional<QString> text = describe(control);
    if (!text)
        return;
    control->setToolTip(*text);
    if (inStatusBar) {
        m_status.showPreview(*text);
        m_shown = control;
    }
}

void PreviewTips::withdraw(QWidget* control)
{
    if (control->underMouse() || control->hasFocus())
        return;
    if (control != m_shown)
        return;
    m_status.showPreview(QString());
    m_shown = nullptr;
}

} // namespace velix::app
