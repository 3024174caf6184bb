// SPDX-License-Identifier: MIT
#include "module/ScreenPng.h"

#include "base/UiText.h"
#include "module/Display.h"

#include <QBuffer>

namespace velix::module {

// Any scale of 1 or less leaves the screen at its own size.
base::Result<QByteArray> screenPng(const QImage& screen, int scale)
{
    // A dot stays a dot: no smoothing between them.
    const QImage image = scale > 1 ? screen.scaled(screen.size() * scale, Qt::IgnoreAspectRatio,
                                                   Qt::FastTransformation)
                                   : screen;
    QByteArray png;
    // The PNG is written into the byte array; a failure to open the buffer or to encode gives an
    // error instead.
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return base::fail(base::ui("화면을 PNG로 만들지 못했습니다."));
    return png;
}

base::Result<QByteArray> snapshotPng(const Display& display)
{
    // Scale 1: one pixel for each dot.
    return screenPng(display.compose(true));
}

} // namespace velix::module
