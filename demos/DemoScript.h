// SPDX-License-Identifier: MIT
#pragma once

#include "demos/RandomSequence.h"

#include <QByteArray>
#include <QList>
#include <vector>

namespace velix::demos {

// One run of a demonstration: the opening units, then cycles of units each followed by a
// pause. Every unit is one write.
struct DemoScript
{
    QList<QByteArray> opening;
    std::vector<QList<QByteArray>> cycles;
    int pauseInner = 0; // the inner count of the pause after each cycle, 0 to this
};

enum class Figure { Line, Box, Circle, Ellipse };

// Clears every page, then 201 figures at random places and sizes.
DemoScript graphicDemo(Figure figure, RandomSource& random);

// Clears every page, then 41 cycles of a random font, position and text.
DemoScript textDemo1(RandomSource& random); // "아름다운 우리나라", fixed-width Latin
DemoScript textDemo2(RandomSource& random); // "Zantrix Technology", random Latin font
// Clears, then 21 cycles writing the drawn position itself in font 2.
DemoScript textDemo3(RandomSource& random);

} // namespace velix::demos
