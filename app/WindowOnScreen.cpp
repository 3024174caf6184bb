// SPDX-License-Identifier: MIT
#include "app/WindowOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace velix::app {

applogic::WindowPlace placeOf(const QWidget& window)
{
    // The native window knows the frame as soon as the window manager has drawn it; the
    // widget learns of it only when the window next moves.
    if (const QWindow* native = window.windowHandle(); native && native->isVisible())
        return {native->geometry(), native->frameGeometry()};
    return {window.geometry(), window.frameGeometry()};
}

QRect clientRectOnScreens(const std::optional<applogic::WindowPlace>& saved, QSize size)
{
    QList<QRect> areas;
    // The primary screen first: it is where a window with no place of its own goes.
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    }
    return applogic::clientRectFor(saved, size, areas);
}

void toggleShown(QWidget& window)
{
    if (window.isVisible()) {
        window.hide();
        return;
    }
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace velix::app
