// SPDX-License-Identifier: MIT
#include "bitmap/PicturePreparation.h"

#include <QImageReader>

namespace velix::bitmap {

base::Result<PictureSource> readPictureSource(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The size the reader reports is the stored one, before a rotation the file asks for.
    const QSize stored = reader.size();
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize shown = turned ? stored.transposed() : stored;
    // A JPEG decoded smaller skips most of its work, and the smooth scaling to any picture
    // on the screen still has every dot's worth of detail.
    const QSize enough = QSize(kScreenWidth, kScreenHeight) * 2;
    if (shown.isValid() && shown.width() > enough.width() && shown.height() > enough.height()) {
        const QSize scaled = shown.scaled(enough, Qt::KeepAspectRatioByExpanding);
        reader.setScaledSize(turned ? scaled.transposed() : scaled);
    }
    PictureSource read;
    read.image = reader.read();
    read.fullSize = shown.isValid() ? shown : read.image.size();
    if (read.image.isNull())
        return base::fail(reader.errorString());
    return read;
}

QByteArray PicturePreparation::bmp(QSize size, const DotOptions& options)
{
    if (m_source.empty())
        return {};
    if (m_grey.size() != size) {
        m_grey = greyPicture(m_source.image, size);
        ++m_scalings;
    }
    return paintBmp(pictureDots(m_grey, options));
}

} // namespace velix::bitmap
