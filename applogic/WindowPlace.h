// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <optional>

namespace velix::applogic {

// Where a top-level window stood: its client area, which setGeometry() puts back exactly
// whatever frame the window manager draws around it, and that frame as it was then. A
// place kept as the frame's corner alone, and put back as the client's, walks the window by
// the height of its title bar at every restart.
struct WindowPlace
{
    QRect client;
    QRect frame; // equal to client where nothing framed the window (or it was never shown)

    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// The client area for a window of `size`: at the place saved while its frame, at that size,
// lies whole within the available area of one of the screens; otherwise centred in the
// available area of the screen the place was on, or of the first screen (the primary). A
// window larger than that area keeps its top left corner, with its title bar, in it. A
// place saved on a larger screen, or at another scale, is never put where part of the
// window (its status bar) cannot be seen.
QRect clientRectFor(const std::optional<WindowPlace>& saved, QSize size,
                    const QList<QRect>& availableAreas);

} // namespace velix::applogic
