// SPDX-License-Identifier: MIT
#include "PictureBench.h"

#include "CliBench.h"

#include "bitmap/Picture.h"
#include "module/PicturePreview.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <optional>

namespace velix::bench {

namespace {

// The photo is 4000 x 3000, the size both benches name in their measures; every call paints the
// same size, so the timed work does not change from one call to the next.
constexpr int kPhotoWidth = 4000, kPhotoHeight = 3000;

// A photo-like JPEG: soft gradients with grain, so the encoder has work like a camera's.
std::optional<QString> writePhoto(const QTemporaryDir& folder)
{
    // Format_RGB32 stores each pixel as one QRgb, so a scanLine can be written as a row of QRgb.
    QImage photo(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
    // A fixed seed gives every call the same grain, so both benches and every run encode the same
    // picture.
    QRandomGenerator grain(7);
    for (int y = 0; y < kPhotoHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < kPhotoWidth; ++x) {
            const int noise = int(grain.bounded(32));
            // Red rises with x and blue along the diagonal, both with grain; green rises with y
            // alone. At x = 2000, red is 2000 * 255 / 4000 = 127 plus up to 31 of noise; the
            // modulo only wraps sums past 255.
            row[x] = qRgb((x * 255 / kPhotoWidth + noise) % 256, (y * 255 / kPhotoHeight) % 256,
                          ((x + y) / 31 + noise) % 256);
        }
    }
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    // Quality 90; a failed save gives nothing, and the callers turn that into a failed row.
    if (!photo.save(path, "JPEG", 90))
        return std::nullopt;
    return path;
}

} // namespace

Row pictureThreshold(int runs)
{
    const QString measure =
        QStringLiteral("picture preview after a threshold change, 320 x 240 of a 4000 x 3000 "
                       "JPEG (median of %1)")
            .arg(runs);
    const QString goal = QStringLiteral("< 30 ms");
    QTemporaryDir folder;
    const std::optional<QString> path = writePhoto(folder);
    if (!path)
        return failedRow(measure, goal, QStringLiteral("JPEG를 쓰지 못했습니다"));
    // Decoding and scaling happen once, outside the clock, so only the work after a threshold
    // change is timed.
    const QImage source(*path);
    const QImage grey = bitmap::greyPicture(
        source,
        bitmap::pictureSize(source.size(), {bitmap::kScreenWidth, bitmap::kScreenHeight}, true));
    QList<double> samples;
    for (int run = 0; run < runs; ++run) {
        bitmap::DotOptions options;
        // This reads as (run * 7) % 120, so the threshold stays in 60..179: run 0 gives 60, run 1
        // gives 67, and run 20 gives 60 + 140 % 120 = 80.
        options.threshold = 60 + run * 7 % 120;
        QElapsedTimer clock;
        clock.start();
        const QByteArray bmp = bitmap::paintBmp(bitmap::pictureDots(grey, options));
        const QImage preview = module::previewBmp(bmp);
        // The sample covers the dots, the BMP bytes and the preview together, and is taken before
        // the null check.
        samples << double(clock.nsecsElapsed()) / 1e6;
        if (preview.isNull())
            return failedRow(measure, goal, QStringLiteral("그림을 만들지 못했습니다"));
    }
    const double ms = median(samples);
    return {measure, QStringLiteral("%1 ms").arg(ms, 0, 'f', 2), goal, ms < 30};
}

Row cliPicture(int runs)
{
    const QString measure =
        QStringLiteral("velix picture of a 4000 x 3000 JPEG, whole process (median of %1)")
            .arg(runs);
    const QString goal = QStringLiteral("< 300 ms");
    QTemporaryDir folder;
    const std::optional<QString> path = writePhoto(folder);
    if (!path)
        return failedRow(measure, goal, QStringLiteral("JPEG를 쓰지 못했습니다"));
    QList<double> samples;
    for (int run = 0; run < runs; ++run) {
        note(QStringLiteral("velix picture %1/%2").arg(run + 1).arg(runs));
        // Each run writes photo.bmp into the same temporary folder, replacing the one before.
        const std::optional<double> ms =
            timeVelix({QStringLiteral("picture"), *path,
                       folder.filePath(QStringLiteral("photo.bmp")), QStringLiteral("--dither")});
        if (!ms)
            return failedRow(measure, goal, QStringLiteral("velix picture가 실패했습니다"));
        samples << *ms;
    }
    const double ms = median(samples);
    return {measure, QStringLiteral("%1 ms").arg(ms, 0, 'f', 0), goal, ms < 300};
}

} // namespace velix::bench
