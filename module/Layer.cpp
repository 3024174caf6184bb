// SPDX-License-Identifier: MIT
#include "module/Layer.h"

#include <algorithm>

namespace velix::module {

bool Layer::dot(int x, int y) const
{
    // onScreen is tested first, so the index y * 320 + x is only formed inside the buffer.
    return onScreen(x, y) && m_dots[size_t(y * kScreenWidth + x)] != 0;
}

void Layer::set(int x, int y, bool dark)
{
    if (onScreen(x, y))
        m_dots[size_t(y * kScreenWidth + x)] = dark ? 1 : 0;
}

void Layer::apply(int x, int y, bool dark, Logic logic)
{
    if (!onScreen(x, y))
        return;
    // The old dot is read before set() overwrites it.
    const bool was = dot(x, y);
    switch (logic) {
    case Logic::Or:
        set(x, y, was || dark);
        break;
    case Logic::And:
        set(x, y, was && dark);
        break;
    case Logic::Xor:
        set(x, y, was != dark);
        break;
    case Logic::Clear:
        // A light source dot leaves the layer unchanged under Clear; only dark source dots
        // lighten.
        if (dark)
            set(x, y, false);
        break;
    }
}

void Layer::clear()
{
    m_dots.fill(0);
}

void DotSpans::add(long long y, long long x1, long long x2)
{
    // Spans are clipped to columns 0 to 319. For example, add(5, -10, 3) marks columns 0 to 3,
    // while a span wholly off screen ends with x1 > x2 and is dropped.
    x1 = std::max(x1, 0LL);
    x2 = std::min(x2, (long long)kScreenWidth - 1);
    if (y < 0 || y >= kScreenHeight || x1 > x2)
        return;
    // Each row holds 321 counters, so the -1 at x2 + 1 = 320 stays inside its own row.
    const size_t row = size_t(y) * (kScreenWidth + 1);
    ++m_edges[row + size_t(x1)];
    --m_edges[row + size_t(x2) + 1];
    // These bounds let put() scan only the columns a row's spans touched.
    m_from[size_t(y)] = std::min(m_from[size_t(y)], int(x1));
    m_to[size_t(y)] = std::max(m_to[size_t(y)], int(x2));
}

void DotSpans::put(Layer& layer, bool dark) const
{
    for (int y = 0; y < kScreenHeight; ++y) {
        int depth = 0;
        for (int x = m_from[size_t(y)]; x <= m_to[size_t(y)]; ++x) {
            // The running sum counts the spans covering x, so overlapping spans set each dot only
            // once.
            depth += m_edges[size_t(y) * (kScreenWidth + 1) + size_t(x)];
            if (depth > 0)
                layer.set(x, y, dark);
        }
    }
}

} // namespace velix::module
