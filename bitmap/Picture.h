// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace velix::bitmap {

// The module's screen: the largest picture it can show.
inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 240;

// How a picture becomes one-bit dots.
struct DotOptions
{
    enum class Method { Threshold, Dither };
    Method method = Method::Threshold;
    // A grey below this is a dark dot (Threshold only).
    int threshold = 128;
    // Dark becomes light and light dark.
    bool invert = false;
};

// The size a picture of `source` takes within `box` (each side at most the screen's): the
// whole box, or with fit, the largest size of the source's shape inside it. Never empty.
QSize pictureSize(QSize source, QSize box, bool fit);

// The source in grey, scaled once to `size` (smoothly); dots are made from it as often as the
// options change, without scaling again.
QImage greyPicture(const QImage& source, QSize size);

// The dots of a grey picture as a one-bit image: colour 0 black (a dark dot), colour 1 white.
// Dithering spreads each dot's error to its neighbours (Floyd and Steinberg), so a grey area
// keeps its share of dark dots.
QImage pictureDots(const QImage& grey, const DotOptions& options);

// A one-bit BMP as Windows Paint saves one: 62 bytes of headers and palette (entry 0 black,
// entry 1 white), rows bottom first, each padded to 4 bytes with zero bits.
QByteArray paintBmp(const QImage& dots);

// Writes bytes to path whole, through a temporary file renamed into place.
base::Result<void> writePicture(const QString& path, const QByteArray& bytes);

} // namespace velix::bitmap
