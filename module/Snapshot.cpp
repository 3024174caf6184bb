// SPDX-License-Identifier: MIT
#include "module/Snapshot.h"

#include "module/Display.h"

#include <QBuffer>
#include <QImage>

namespace velix::module {

QByteArray snapshotPng(const Display& display)
{
    QByteArray png;
    QBuffer buffer(&png);
    // An empty array is returned when opening the buffer or encoding fails.
    if (!buffer.open(QIODevice::WriteOnly) || !display.compose(true).save(&buffer, "PNG"))
        return {};
    return png;
}

} // namespace velix::module
