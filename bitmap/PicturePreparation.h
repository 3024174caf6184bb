// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"
#include "bitmap/Picture.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace velix::bitmap {

// A picture file read to be made into dots. A photo many times the screen's size is decoded
// at twice the screen's size at most, whatever size is asked of it later, so that "velix
// picture" and the picture dialog start from the same source and give the same bytes.
struct PictureSource
{
    QImage image;   // as decoded: perhaps smaller than the file's picture
    QSize fullSize; // the file's picture as shown, after a rotation the file asks for

    bool empty() const { return image.isNull(); }
};

// Fails with Qt's reason when the file could not be read.
base::Result<PictureSource> readPictureSource(const QString& path);

// The one way a source becomes the one-bit BMP that is saved: scaled once to grey at the
// size, then made into dots as often as the options change without scaling again.
class PicturePreparation
{
public:
    PicturePreparation() = default;
    explicit PicturePreparation(PictureSource source) : m_source(std::move(source)) {}

    const PictureSource& source() const { return m_source; }
    // The largest size of the picture's shape within the box (see pictureSize), from the
    // file's own size, not the decoded one, which may be rounded.
    QSize fitted(QSize box) const { return pictureSize(m_source.fullSize, box, true); }
    // The BMP as Paint writes it; empty when there is no source.
    QByteArray bmp(QSize size, const DotOptions& options);
    // How many times the source was scaled.
    int scalings() const { return m_scalings; }

private:
    PictureSource m_source;
    QImage m_grey;
    int m_scalings = 0;
};

} // namespace velix::bitmap
