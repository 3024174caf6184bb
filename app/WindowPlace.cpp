// SPDX-License-Identifier: MIT
#include "app/WindowPlace.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace velix::app {

namespace {

// What the frame added around the client area on each side.
QMargins frameMargins(const WindowPlace& place)
{
    const QRect& c = place.client;
    const QRect& f = place.frame;
    if (!f.isValid() || !f.contains(c))
        return {};
    return {c.left() - f.left(), c.top() - f.top(), f.right() - c.right(), f.bottom() - c.bottom()};
}

// Centred in `area` along one axis, or at its start when longer than the area.
int centred(int start, int length, int extent)
{
    return start + std::max(0, (length - extent) / 2);
}

} // namespace

WindowPlace placeOf(const QWidget& window)
{
    // The native window knows the frame as soon as the window manager has drawn it; the
    // widget learns of it only when the window next moves.
    if (const QWindow* native = window.windowHandle(); native && native->isVisible())
        return {native->geometry(), native->frameGeometry()};
    return {window.geometry(), window.frameGeometry()};
}

QRect clientRectFor(const std::optional<WindowPlace>& saved, QSize size,
                    const QList<QRect>& availableAreas)
{
    const QMargins margins = saved ? frameMargins(*saved) : QMargins();
    if (saved && saved->client.isValid()) {
        const QRect client(saved->client.topLeft(), size);
        const QRect frame = client.marginsAdded(margins);
        for (const QRect& area : availableAreas) {
            if (area.contains(frame))
                return client;
        }
    }
    if (availableAreas.isEmpty())
        return QRect(saved ? saved->client.topLeft() : QPoint(), size);
    QRect area = availableAreas.front();
    if (saved) {
        const QPoint middle = saved->client.center();
        for (const QRect& a : availableAreas) {
            if (a.contains(middle)) {
                area = a;
                break;
            }
        }
    }
    const QSize frameSize = QRect(QPoint(), size).marginsAdded(margins).size();
    const QPoint frameCorner(centred(area.left(), area.width(), frameSize.width()),
                             centred(area.top(), area.height(), frameSize.height()));
    return QRect(frameCorner + QPoint(margins.left(), margins.top()), size);
}

QRect clientRectOnScreens(const std::optional<WindowPlace>& saved, QSize size)
{
    QList<QRect> areas;
    // The primary screen first: it is where a window with no place of its own goes.
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    }
    return clientRectFor(saved, size, areas);
}

} // namespace velix::app
