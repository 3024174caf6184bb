// SPDX-License-Identifier: MIT
#pragma once

#include "module/Layer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace velix::module {

// The drawing attributes the module keeps between commands.
struct Pen
{
    bool dark = true;   // "S" "C": 1 dark, 0 clear
    int thickness = 1;  // "D" "S": 1 and up; 0 draws like 1
    bool round = false; // "D" "S" form: 0 square, 1 round
    int dottedRun = 0;  // "L" "S": 0 solid, n > 0 runs of n dots drawn, n skipped
};

// The dot a pen leaves at a point: for each row from lo to hi about the point, the first and
// last column about it. Square: t x t dots. Round: the dots whose centres lie within t / 2 of
// the dot's centre, which is the point's own centre for odd t and the corner right below and
// right of it for even t. The thickness travels as one byte, so it is taken as 1 to 255.
struct PenDot
{
    int lo = 0;
    int hi = 0;
    std::vector<std::pair<int, int>> columns;
};

inline PenDot penDot(const Pen& pen)
{
    const int t = std::clamp(pen.thickness, 1, 255);
    PenDot dot{-(t - 1) / 2, t / 2, {}};
    const int e = t % 2 == 0 ? 1 : 0; // in halves of a dot, centres lie at 2c - e
    for (int d = dot.lo; d <= dot.hi; ++d) {
        if (!pen.round) {
            dot.columns.push_back({dot.lo, dot.hi});
            continue;
        }
        // The columns c with (2c - e)^2 <= t^2 - (2d - e)^2 = s^2 (s rounded down).
        const int q = t * t - (2 * d - e) * (2 * d - e);
        int s = int(std::sqrt(double(q)));
        while (s * s > q)
            --s;
        while ((s + 1) * (s + 1) <= q)
            ++s;
        dot.columns.push_back({(e - s + 1 + 2 * t) / 2 - t, (e + s) / 2});
    }
    return dot;
}

} // namespace velix::module
