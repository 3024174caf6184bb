// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QWidget>

namespace velix {

// The window was laid out in twips, 15 to a pixel at the 96 dpi it was drawn for.
constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips)
{
    return twips / kTwipsPerPixel;
}

constexpr QRect twipRect(int left, int top, int width, int height)
{
    return {px(left), px(top), px(width), px(height)};
}

// Places a widget at a position given in twips.
inline void placeTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipRect(left, top, width, height));
}

} // namespace velix
