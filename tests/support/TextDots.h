// SPDX-License-Identifier: MIT
#pragma once

// Small helpers for tests that look at the dots text leaves on a layer.

#include "module/Layer.h"
#include "module/TextStyle.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringEncoder>

namespace textdots {

inline const QRect kScreen(0, 0, velix::module::kScreenWidth, velix::module::kScreenHeight);

// Text as the module receives it, in code page 949.
inline QByteArray cp949(const QString& text)
{
    QStringEncoder encoder("windows-949");
    QByteArray bytes = encoder.encode(text);
    return bytes;
}

// The smallest rectangle around the dark dots inside `area`; empty when there are none.
inline QRect inkBox(const velix::module::Layer& layer, QRect area = kScreen)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (layer.dot(x, y))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

inline int darkCount(const velix::module::Layer& layer, QRect area = kScreen)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += layer.dot(x, y) ? 1 : 0;
    return count;
}

// A font with fixed-width Latin letters and no other attribute.
inline velix::module::TextStyle plain(int font = 4)
{
    velix::module::TextStyle style;
    style.font = font;
    style.proportional = false;
    return style;
}

} // namespace textdots
