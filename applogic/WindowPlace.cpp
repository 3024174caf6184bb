// SPDX-License-Identifier: MIT
#include "applogic/WindowPlace.h"

#include <QMargins>

#include <algorithm>

namespace velix::applogic {

namespace {

// What the frame added around the client area on each side.
QMargins frameMargins(const WindowPlace& place)
{
    const QRect& c = place.client;
    const QRect& f = place.frame;
    // With no valid frame, or one that does not enclose the client, the margins are zero and the
    // client is treated as its own frame.
    if (!f.isValid() || !f.contains(c))
        return {};
    // For example, a frame whose left is 100 around a client whose left is 104 gives a left margin
    // of 4.
    return {c.left() - f.left(), c.top() - f.top(), f.right() - c.right(), f.bottom() - c.bottom()};
}

// Centred in `area` along one axis, or at its start when longer than the area.
int centred(int start, int length, int extent)
{
    // For example, start 0, length 1920, extent 800 gives 560; extent 2000 would go negative and
    // is clamped to 0, keeping the corner at the area's start.
    return start + std::max(0, (length - extent) / 2);
}

} // namespace

QRect clientRectFor(const std::optional<WindowPlace>& saved, QSize size,
                    const QList<QRect>& availableAreas)
{
    const QMargins margins = saved ? frameMargins(*saved) : QMargins();
    if (saved && saved->client.isValid()) {
        const QRect client(saved->client.topLeft(), size);
        const QRect frame = client.marginsAdded(margins);
        // The whole frame must fit in a single area; a frame that only overlaps one falls through
        // to centring.
        for (const QRect& area : availableAreas) {
            if (area.contains(frame))
                return client;
        }
    }
    // With no screens to check against, the saved corner (or the origin) is used without any test.
    if (availableAreas.isEmpty())
        return QRect(saved ? saved->client.topLeft() : QPoint(), size);
    QRect area = availableAreas.front();
    if (saved) {
        // The saved client's centre picks the screen; when no area contains it, the first area
        // stays.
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
    // The client sits inside the centred frame, offset by the left and top margins, so the title
    // bar lands in the area.
    return QRect(frameCorner + QPoint(margins.left(), margins.top()), size);
}

} // namespace velix::applogic
