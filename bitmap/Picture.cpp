// SPDX-License-Identifier: MIT
#include "bitmap/Picture.h"

#include "base/UiText.h"
#include "bitmap/ReplacingFile.h"

#include <QtEndian>
#include <algorithm>
#include <vector>

namespace velix::bitmap {

namespace {

// A 14-byte file header, a 40-byte info header and two 4-byte palette entries: 14 + 40 + 8 = 62.
constexpr int kHeadersBytes = 62;
// 96 dots per inch, as Paint records it.
constexpr qint32 kDotsPerMetre = 3780;

void put16(QByteArray& bytes, int offset, quint16 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

void put32(QByteArray& bytes, int offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

int rowBytes(int width)
{
    // Rows round up to whole 32-bit words, e.g. width 33 gives 8 bytes and width 320 gives 40.
    return (width + 31) / 32 * 4;
}

} // namespace

QSize pictureSize(QSize source, QSize box, bool fit)
{
    // The box is clamped to the screen and to at least one dot a side, e.g. 500×0 becomes 320×1.
    box = box.boundedTo(QSize(kScreenWidth, kScreenHeight)).expandedTo(QSize(1, 1));
    if (!fit || source.isEmpty())
        return box;
    // e.g. a 100×400 source in a 320×240 box gives 60×240.
    return source.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QImage greyPicture(const QImage& source, QSize size)
{
    // Transparent parts are laid on white first, as a viewer shows them.
    QImage flat(source.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QImage argb = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < flat.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(flat.scanLine(y));
            for (int x = 0; x < flat.width(); ++x) {
                const int a = qAlpha(in[x]);
                // Premultiplied colours never exceed alpha, so adding 255 - a stays within 255 and
                // lays the dot on white: a fully transparent dot becomes white, an opaque one
                // keeps its colour.
                out[x] =
                    qRgb(qRed(in[x]) + 255 - a, qGreen(in[x]) + 255 - a, qBlue(in[x]) + 255 - a);
            }
        }
    }
    // The shape was settled by pictureSize, so the scaling here may stretch freely.
    return flat.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_Grayscale8);
}

QImage pictureDots(const QImage& grey, const DotOptions& options)
{
    const int width = grey.width(), height = grey.height();
    QImage dots(width, height, QImage::Format_Mono);
    dots.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // Every dot starts white (index 1), so only dark dots are set below.
    dots.fill(1);
    // The error each dot leaves, carried to the dots right of it and on the next row.
    std::vector<int> thisRow(size_t(width) + 2, 0), nextRow(size_t(width) + 2, 0);
    const bool dither = options.method == DotOptions::Method::Dither;
    // Dithering ignores the chosen threshold and splits at mid-grey.
    const int threshold = dither ? 128 : options.threshold;
    for (int y = 0; y < height; ++y) {
        const uchar* in = grey.constScanLine(y);
        std::fill(nextRow.begin(), nextRow.end(), 0);
        for (int x = 0; x < width; ++x) {
            // Errors are stored at sixteen times their share (weights 7, 3, 5 and 1) and divided
            // here when used. Index x + 1 is this dot, so x and x + 2 reach its neighbours without
            // leaving the vectors.
            const int wanted = in[x] + (dither ? thisRow[size_t(x) + 1] / 16 : 0);
            const bool dark = wanted < threshold;
            // Invert only flips which dots are drawn dark; the error carried on follows the
            // unflipped choice.
            if (dark != options.invert)
                dots.setPixel(x, y, 0);
            if (!dither)
                continue;
            // The error is measured from what was drawn, 0 or 255, e.g. a wanted 100 drawn dark
            // leaves 100, of which 700 sixteenths go to the next dot.
            const int error = wanted - (dark ? 0 : 255);
            thisRow[size_t(x) + 2] += error * 7;
            nextRow[size_t(x)] += error * 3;
            nextRow[size_t(x) + 1] += error * 5;
            nextRow[size_t(x) + 2] += error * 1;
        }
        // The swap makes the next row's errors current; the old row is cleared at the top of the
        // next pass.
        std::swap(thisRow, nextRow);
    }
    return dots;
}

QByteArray paintBmp(const QImage& dots)
{
    const int width = dots.width(), height = dots.height();
    const int row = rowBytes(width);
    const int pixels = row * height;
    QByteArray bytes(kHeadersBytes + pixels, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(bytes, 2, quint32(bytes.size()));
    put32(bytes, 10, kHeadersBytes);
    put32(bytes, 14, 40);
    put32(bytes, 18, quint32(width));
    put32(bytes, 22, quint32(height));
    put16(bytes, 26, 1); // planes
    put16(bytes, 28, 1); // bits per dot
    put32(bytes, 34, quint32(pixels));
    put32(bytes, 38, kDotsPerMetre);
    put32(bytes, 42, kDotsPerMetre);
    put32(bytes, 54, 0x00000000); // entry 0: black
    put32(bytes, 58, 0x00FFFFFF); // entry 1: white
    // A one-bit QImage keeps its rows as a BMP does, leftmost dot in the top bit and 32-bit
    // aligned; only the order of the rows and the bits past the width differ.
    const QImage mono = dots.convertToFormat(QImage::Format_Mono);
    // The converted image may order its colour table either way, so bits are flipped when index 0
    // is not black, keeping 0 black to match the palette at offset 54.
    const bool blackIsZero = mono.color(0) == qRgb(0, 0, 0);
    const int tailBits = width % 8;
    // e.g. width 10: 2 bytes used, mask 0xC0 clears the 6 bits past the edge; the padding bytes
    // after them stay zero from the array's construction.
    const uchar lastMask = tailBits ? uchar(0xFF << (8 - tailBits)) : uchar(0xFF);
    const int used = (width + 7) / 8;
    for (int y = 0; y < height; ++y) {
        const uchar* in = mono.constScanLine(y);
        // Source row 0 lands in the file's last row, as BMP rows go bottom first.
        uchar* out = reinterpret_cast<uchar*>(bytes.data()) + kHeadersBytes +
                     size_t(height - 1 - y) * size_t(row);
        for (int i = 0; i < used; ++i)
            out[i] = uchar(blackIsZero ? in[i] : ~in[i]);
        out[used - 1] &= lastMask;
    }
    return bytes;
}

base::Result<void> writePicture(const QString& path, const QByteArray& bytes)
{
    ReplacingFile file(path);
    // Commit runs only after open and write succeed; any failure reports the path with the file's
    // own error.
    if (file.open() && file.write(bytes) && file.commit())
        return {};
    return base::fail(base::ui("그림을 저장하지 못했습니다: %1").arg(path) + u'\n' +
                      file.errorString());
}

} // namespace velix::bitmap
