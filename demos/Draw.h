// SPDX-License-Identifier: MIT
#pragma once

#include "demos/RandomSequence.h"

namespace velix::demos {

// v rounded to the nearest whole number, a half going to the even one.
int nearest(float v);

// A coordinate or size for a figure: nearest(r x 1000) mod modulus. The product is taken
// in single precision, as the figures always were.
int drawFigureValue(RandomSource& random, int modulus);

// A font number or Latin font: nearest(r x 10) mod modulus.
int drawFontValue(RandomSource& random, int modulus);

} // namespace velix::demos
