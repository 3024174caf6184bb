// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace velix::module {

// One picture of the image memory, as its record holds it: the pixel bytes are the BMP's
// pixel array unchanged (bottom row first, rows padded to four bytes).
struct StoredImage
{
    int width = 0;
    int height = 0;
    QByteArray pixels;
};

// The records of a downloaded image file, numbered from 0 in their order. Each record is
// a link word (32 bits, low byte first: where the next record starts, in 16-bit words from
// the start of the file), width and height (16 bits each), and its pixel bytes up to the
// next record. The walk stops at the end marker FF FF FF FF, at a link word that does not
// lead past its own record head, and at a record that would reach beyond the data; so a
// damaged file yields the records before the damage and nothing is read outside it.
std::vector<StoredImage> readImageRecords(QByteArrayView file);

} // namespace velix::module
