// SPDX-License-Identifier: MIT
#include "module/PicturePreview.h"

#include "module/ImageRecords.h"
#include "module/Layer.h"
#include "module/Pictures.h"

#include <QtEndian>
#include <algorithm>

namespace velix::module {

namespace {
// Width and height sit in the first 26 bytes, so no pixel array starts before them.
constexpr qsizetype kHeaderBytes = 26;
} // namespace

QImage previewBmp(QByteArrayView bmp)
{
    if (bmp.size() < kHeaderBytes || bmp[0] != 'B' || bmp[1] != 'M')
        return {};
    const qint64 offset = qFromLittleEndian<quint32>(bmp.data() + 10);
    if (offset < kHeaderBytes || offset > bmp.size())
        return {};
    StoredImage image;
    image.width = qFromLittleEndian<quint16>(bmp.data() + 18);
    image.height = qFromLittleEndian<quint16>(bmp.data() + 22);
    image.pixels = bmp.sliced(offset).toByteArray();
    // Drawn on a layer like the module's, so a picture larger than the screen is cut as the
    // module cuts it.
    Layer layer;
    drawStoredImage(layer, 0, 0, image, false);
    const int width = std::min(image.width, kScreenWidth);
    const int height = std::min(image.height, kScreenHeight);
    if (width == 0 || height == 0)
        return {};
    QImage shown(width, height, QImage::Format_Mono);
    shown.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            shown.setPixel(x, y, layer.dot(x, y) ? 0 : 1);
    }
    return shown;
}

} // namespace velix::module
