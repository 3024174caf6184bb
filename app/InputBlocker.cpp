// SPDX-License-Identifier: MIT
#include "app/InputBlocker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace velix::app {

namespace {
const char* const kSendFree = "velixSendFree";
}

InputBlocker::InputBlocker(QWidget* window) : QObject(window), m_window(window) {}

InputBlocker::~InputBlocker()
{
    setBlocking(false);
}

void InputBlocker::setBlocking(bool blocking)
{
    if (blocking == m_blocking)
        return;
    m_blocking = blocking;
    if (blocking) {
        qApp->installEventFilter(this);
        QApplication::setOverrideCursor(Qt::BusyCursor);
    } else {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
}

void InputBlocker::markSendFree(QWidget* widget)
{
    widget->setProperty(kSendFree, true);
}

bool InputBlocker::isSendFree(const QWidget* widget)
{
    return widget->property(kSendFree).toBool();
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    // A shortcut's key is first offered to the focus widget as ShortcutOverride; it passes,
    // so the window's own keys (quit, stop a demonstration, the monitor) work wherever the
    // focus lies. None of those sends bytes, and a button's shortcut still arrives as
    // Shortcut on the button and is swallowed.
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && widget->window() == m_window && !isSendFree(widget);
    }
    default:
        return false;
    }
}

} // namespace velix::app
