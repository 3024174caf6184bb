// SPDX-License-Identifier: MIT
#pragma once

#include "module/Layer.h"

#include <QByteArrayView>

namespace velix::module {

struct StoredImage;

// Draws a downloaded picture with its top left at (x, y), upright: its rows arrive bottom row
// first, each padded to four bytes, one bit a dot, the leftmost dot in the highest bit. A 0 bit
// is dark (palette index 0 is black in the pictures Windows Paint saves); invert makes 1 dark,
// for pictures saved white first. Dots of either colour are set, clear ones cleared.
void drawStoredImage(Layer& layer, int x, int y, const StoredImage& image, bool invert);

// Draws a whole BMP file (headers included, as the direct load brings it) at (x, y); its own
// palette decides which bit is dark. Returns false, drawing nothing, for a file that is not a
// one-bit BMP it can read.
bool drawBmpFile(Layer& layer, int x, int y, QByteArrayView bmp);

} // namespace velix::module
