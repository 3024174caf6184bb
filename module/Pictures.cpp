// SPDX-License-Identifier: MIT
#include "module/Pictures.h"

#include "module/ImageRecords.h"

#include <algorithm>
#include <cstdint>

namespace velix::module {

namespace {

// One-bit rows as a BMP holds them, each padded to four bytes, the leftmost dot in the highest
// bit. Only rows wholly within `size` are drawn, and only their dots that fall on the screen.
struct BitRows
{
    const std::uint8_t* data = nullptr;
    long long size = 0;
    long long width = 0;
    long long height = 0;
    bool topDown = false;
    bool dark[2] = {true, false}; // what a 0 bit and a 1 bit show

    static long long rowBytes(long long width) { return (width + 31) / 32 * 4; }

    void draw(Layer& layer, int x, int y) const
    {
        if (width <= 0 || height <= 0)
            return;
        const long long stride = rowBytes(width);
        const long long present = std::min(height, size / stride);
        const long long firstColumn = std::max(0LL, -(long long)x);
        const long long lastColumn = std::min(width, (long long)kScreenWidth - x) - 1;
        const long long lastRow = std::min(height, (long long)kScreenHeight - y) - 1;
        for (long long row = std::max(0LL, -(long long)y); row <= lastRow; ++row) {
            const long long stored = topDown ? row : height - 1 - row;
            if (stored >= present)
                continue;
            const std::uint8_t* bits = data + stored * stride;
            for (long long c = firstColumn; c <= lastColumn; ++c) {
                const int bit = (bits[c / 8] >> (7 - c % 8)) & 1;
                layer.set(int(x + c), int(y + row), dark[bit]);
            }
        }
    }
};

std::uint32_t le(QByteArrayView b, qsizetype at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | std::uint8_t(b[at + i]);
    return v;
}

} // namespace

void drawStoredImage(Layer& layer, int x, int y, const StoredImage& image, bool invert)
{
    BitRows rows;
    rows.data = reinterpret_cast<const std::uint8_t*>(image.pixels.constData());
    rows.size = image.pixels.size();
    rows.width = image.width;
    rows.height = image.height;
    rows.dark[0] = !invert;
    rows.dark[1] = invert;
    rows.draw(layer, x, y);
}

bool drawBmpFile(Layer& layer, int x, int y, QByteArrayView bmp)
{
    // File header (14 bytes), an information header of at least the 40 bytes that hold the
    // size, bit count and compression, then the palette's two colours (blue, green, red, 0).
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M')
        return false;
    const long long infoSize = le(bmp, 14, 4);
    const long long palette = 14 + infoSize;
    if (infoSize < 40 || palette + 8 > bmp.size())
        return false;
    if (le(bmp, 28, 2) != 1 || le(bmp, 30, 4) != 0)
        return false;
    BitRows rows;
    rows.width = std::int32_t(le(bmp, 18, 4));
    const long long height = std::int32_t(le(bmp, 22, 4));
    rows.height = height < 0 ? -height : height; // a negative height: the top row comes first
    rows.topDown = height < 0;
    const long long offset = le(bmp, 10, 4);
    if (rows.width <= 0 || rows.height == 0 || offset > bmp.size() ||
        BitRows::rowBytes(rows.width) * rows.height > bmp.size() - offset)
        return false;
    rows.data = reinterpret_cast<const std::uint8_t*>(bmp.data()) + offset;
    rows.size = bmp.size() - offset;
    // The darker colour of the two is dark; two equal colours are dark when below mid grey.
    long long level[2];
    for (int i = 0; i < 2; ++i) {
        const qsizetype at = palette + 4 * i;
        level[i] = 114LL * std::uint8_t(bmp[at]) + 587LL * std::uint8_t(bmp[at + 1]) +
                   299LL * std::uint8_t(bmp[at + 2]);
    }
    for (int i = 0; i < 2; ++i)
        rows.dark[i] = level[i] == level[1 - i] ? 2 * level[i] < 255000 : level[i] < level[1 - i];
    rows.draw(layer, x, y);
    return true;
}

} // namespace velix::module
