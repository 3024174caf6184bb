// SPDX-License-Identifier: MIT
#include "module/RectangleStack.h"

#include <algorithm>

namespace velix::module {

// The rectangle's size is worked out in long long so corners at opposite extremes of int cannot
// overflow; for corners (-10, 5) and (20, 30), left is -10, top 5, width 31 and height 26.
void RectangleStack::push(const Layer& layer, int x1, int y1, int x2, int y2)
{
    const long long left = std::min(x1, x2), top = std::min(y1, y2);
    Rectangle r;
    r.width = (long long)std::max(x1, x2) - left + 1;
    r.height = (long long)std::max(y1, y2) - top + 1;
    // The part on the screen, in the layer's coordinates.
    const int fromX = int(std::max(left, 0LL)), fromY = int(std::max(top, 0LL));
    const int toX = int(std::min<long long>(std::max(x1, x2), kScreenWidth - 1));
    const int toY = int(std::min<long long>(std::max(y1, y2), kScreenHeight - 1));
    // A rectangle wholly off the screen keeps an empty window and no dots, so draw shows every dot
    // of it as clear.
    if (fromX <= toX && fromY <= toY) {
        // The window's offset inside the rectangle: with left at -10 and fromX at 0, windowX is
        // 10.
        r.windowX = fromX - left;
        r.windowY = fromY - top;
        r.windowWidth = toX - fromX + 1;
        r.windowHeight = toY - fromY + 1;
        r.dots.reserve(size_t(r.windowWidth) * size_t(r.windowHeight));
        for (int y = fromY; y <= toY; ++y)
            for (int x = fromX; x <= toX; ++x)
                r.dots.push_back(layer.dot(x, y) ? 1 : 0);
    }
    // Erasing from the front shifts the remaining rectangles, so the newest always stays at the
    // back for pop and paste.
    if (int(m_stack.size()) >= kCapacity)
        m_stack.erase(m_stack.begin());
    m_stack.push_back(std::move(r));
}

bool RectangleStack::pop(Layer& layer, int x, int y, Logic logic)
{
    if (m_stack.empty())
        return false;
    // Drawing comes before pop_back because draw reads the rectangle in place.
    draw(m_stack.back(), layer, x, y, logic);
    m_stack.pop_back();
    return true;
}

bool RectangleStack::paste(Layer& layer, int x, int y, Logic logic) const
{
    if (m_stack.empty())
        return false;
    draw(m_stack.back(), layer, x, y, logic);
    return true;
}

// Only the screen's part of the rectangle's area is visited, wherever it is put.
void RectangleStack::draw(const Rectangle& r, Layer& layer, int x, int y, Logic logic)
{
    const long long fromX = std::max<long long>(x, 0), fromY = std::max<long long>(y, 0);
    // Clipped to the screen in long long, so x + width cannot overflow and a far-off placement
    // draws nothing.
    const long long toX = std::min<long long>(x + r.width - 1, kScreenWidth - 1);
    const long long toY = std::min<long long>(y + r.height - 1, kScreenHeight - 1);
    for (long long ly = fromY; ly <= toY; ++ly) {
        const long long wy = ly - y - r.windowY;
        for (long long lx = fromX; lx <= toX; ++lx) {
            const long long wx = lx - x - r.windowX;
            // Dots outside the window were off the screen when pushed and count as clear.
            const bool inWindow = wx >= 0 && wy >= 0 && wx < r.windowWidth && wy < r.windowHeight;
            const bool dark = inWindow && r.dots[size_t(wy * r.windowWidth + wx)] != 0;
            // Clear overwrites every dot in the area with the rectangle's own state; the other
            // logics go through apply.
            if (logic == Logic::Clear)
                layer.set(int(lx), int(ly), dark);
            else
                layer.apply(int(lx), int(ly), dark, logic);
        }
    }
}

} // namespace velix::module
