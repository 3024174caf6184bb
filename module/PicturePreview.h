// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QImage>

namespace velix::module {

// A BMP file's picture as the module shows it once the file has been downloaded and shown with
// "B" "P": the record takes the low halves of the width and height fields and the pixel bytes
// as they lie in the file, and the module draws them with a 0 bit dark, whatever the palette
// says. The image has the picture's size, cut to the screen: black for a dark dot, white for a
// clear one. A null image for a file the converter would pass over (no "BM", a pixel offset
// below the header fields or past the end).
QImage previewBmp(QByteArrayView bmp);

} // namespace velix::module
