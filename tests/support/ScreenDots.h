// SPDX-License-Identifier: MIT
#pragma once

#include "module/Layer.h"
#include "module/Painter.h"

#include <QPair>
#include <QtTest>
#include <functional>
#include <set>
#include <utility>
#include <vector>

// The dots of a layer as a set, and figures drawn on a fresh layer: what the screen tests
// compare.
namespace screen_dots {

using velix::module::kScreenHeight;
using velix::module::kScreenWidth;
using velix::module::Layer;
using velix::module::Painter;
using velix::module::Pen;

using Dot = std::pair<int, int>;
using Dots = std::set<Dot>;
using Becomes = QPair<bool, bool>; // a dot inside a box: from clear, from dark

inline Dots darkDots(const Layer& layer)
{
    Dots dots;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (layer.dot(x, y))
                dots.insert({x, y});
    return dots;
}

inline Dots drawn(const Pen& pen, const std::function<void(Painter&)>& draw)
{
    Layer layer;
    Painter painter(layer, pen);
    draw(painter);
    return darkDots(layer);
}

inline Dots drawn(const std::function<void(Painter&)>& draw)
{
    return drawn(Pen{}, draw);
}

// An outline without gaps is one 8-connected piece.
inline void checkConnected(const Dots& dots)
{
    QVERIFY(!dots.empty());
    Dots reached{*dots.begin()};
    std::vector<Dot> next{*dots.begin()};
    while (!next.empty()) {
        const auto [x, y] = next.back();
        next.pop_back();
        for (int v = -1; v <= 1; ++v)
            for (int u = -1; u <= 1; ++u)
                if (dots.count({x + u, y + v}) && reached.insert({x + u, y + v}).second)
                    next.push_back({x + u, y + v});
    }
    QCOMPARE(reached.size(), dots.size());
}

// The left half of the screen dark.
inline Layer halfDark()
{
    Layer layer;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth / 2; ++x)
            layer.set(x, y, true);
    return layer;
}

} // namespace screen_dots
