#include "PreviewTips.h"

#include "PacketPreview.h"
#include "StatusBar.h"

#include <QFocusEvent>
#include <QWidget>

namespace velix::app {

PreviewTips::PreviewTips(QWidget* window, StatusBar& status) : QObject(window), m_status(status)
{
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (protocol::hasPreview(control))
            control->installEventFilter(this);
    }
}

bool PreviewTips::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Enter:
        show(control, true);
        break;
    case QEvent::FocusIn: {
        // The window coming back to the front is no move of the user's: what the status
        // bar said before stays.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            show(control, true);
        break;
    }
    case QEvent::ToolTip:
        // The fields may have changed while the mouse rested here.
        show(control, false);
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
    const std::optional<protocol::Preview> preview = protocol::previewOf(control);
    if (!preview)
        return;
    const QString text = preview->text();
    control->setToolTip(text);
    if (inStatusBar)
        m_status.say(text);
}

void PreviewTips::withdraw(QWidget* control)
{
    if (control->underMouse() || control->hasFocus())
        return;
    if (!control->toolTip().isEmpty() && m_status.currentMessage() == control->toolTip())
        m_status.clearMessage();
}

} // namespace velix::app
