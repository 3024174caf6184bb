// SPDX-License-Identifier: MIT
#include "demos/Draw.h"

#include <cmath>

namespace velix::demos {

int nearest(float v)
{
    // The default rounding mode rounds halves to even.
    return int(std::nearbyint(v));
}

int drawFigureValue(RandomSource& random, int modulus)
{
    const float product = random.next() * 1000.0f;
    return nearest(product) % modulus;
}

int drawFontValue(RandomSource& random, int modulus)
{
    const float product = random.next() * 10.0f;
    return nearest(product) % modulus;
}

} // namespace velix::demos
