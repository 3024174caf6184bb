// SPDX-License-Identifier: MIT
#include "ImageFolder.h"

#include "BmpFixture.h"
#include "bitmap/Converter.h"
#include "bitmap/ImageFile.h"

#include <QDir>

namespace velix::bench {

namespace {

// Writes one generated BMP and records its name and size. names keeps the order the pictures were
// added in.
bool addPicture(const QString& folder, const QString& name, int width, int height,
                Pictures& pictures)
{
    const QByteArray file = bmp(width, height);
    if (!writeFile(QDir(folder).filePath(name), file))
        return false;
    pictures.names << name;
    pictures.bytes += file.size();
    return true;
}

QString numbered(int n)
{
    // Zero-padded to three digits, so 7 gives picture007.bmp and the names sort in the order they
    // were written.
    return QStringLiteral("picture%1.bmp").arg(n, 3, 10, QLatin1Char('0'));
}

} // namespace

std::optional<Pictures> writeFullImageMemory(const QString& folder)
{
    Pictures pictures;
    for (int n = 0; n < 99; ++n) {
        if (!addPicture(folder, numbered(n), 128, 64, pictures)) // 8 + 1024 bytes a record
            return std::nullopt;
    }
    if (!addPicture(folder, numbered(99), 32, 56, pictures)) // 8 + 224: the total is 102,400
        return std::nullopt;
    return pictures;
}

std::optional<Pictures> writeConversionFolder(const QString& folder)
{
    Pictures pictures;
    for (int n = 0; n < 400; ++n) {
        // Even numbers are full screens and odd numbers icons, 200 of each.
        const bool screen = n % 2 == 0;
        if (!addPicture(folder, numbered(n), screen ? 320 : 128, screen ? 240 : 64, pictures))
            return std::nullopt;
    }
    return pictures;
}

std::optional<ImageForDownload> convertForDownload(const QString& folder, const Pictures& pictures)
{
    // Converted with convertFolder's default limit, unlike the conversion benchmark, which lifts
    // it.
    const bitmap::Conversion conversion = bitmap::convertFolder(folder, pictures.names);
    if (!conversion.ok)
        return std::nullopt;
    // The image file is read back from the folder, with the total the conversion reported.
    return ImageForDownload{readFile(bitmap::imageFilePath(folder)), conversion.total};
}

} // namespace velix::bench
