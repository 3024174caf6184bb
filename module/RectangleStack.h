// SPDX-License-Identifier: MIT
#pragma once

#include "module/Layer.h"

#include <cstdint>
#include <vector>

namespace velix::module {

// The module's stack of screen rectangles: "PU"/"HU" push a rectangle of a layer, "PO"/"HO"
// pop the last one onto a layer at a position, "PP"/"HP" paste it there and keep it.
class RectangleStack
{
public:
    // Copies the rectangle between two corners (inclusive, in dots, in either order) as it
    // lies on the layer; the part outside the screen comes as clear dots. The stack holds 64
    // rectangles; a push beyond that drops the oldest.
    void push(const Layer& layer, int x1, int y1, int x2, int y2);
    // Puts the last rectangle with its top left at (x, y), each dot combined by logic, and
    // drops it from the stack; false when the stack is empty. Or and Xor leave the layer as it
    // is under the rectangle's clear dots, And clears it there; Clear erases the rectangle's
    // area and then shows its dark dots (the rectangle put back as it was).
    bool pop(Layer& layer, int x, int y, Logic logic);
    // The same without dropping it.
    bool paste(Layer& layer, int x, int y, Logic logic) const;
    int size() const { return int(m_stack.size()); }

private:
    // A rectangle keeps only the part that lay on the screen (its window, at an offset inside
    // it); the rest is clear. So corners far off the screen cost nothing.
    struct Rectangle
    {
        long long width = 0;
        long long height = 0;
        long long windowX = 0;
        long long windowY = 0;
        int windowWidth = 0;
        int windowHeight = 0;
        std::vector<std::uint8_t> dots;
    };
    // The oldest rectangle is dropped to make room beyond this many.
    static constexpr int kCapacity = 64;
    static void draw(const Rectangle& r, Layer& layer, int x, int y, Logic logic);

    std::vector<Rectangle> m_stack;
};

} // namespace velix::module
