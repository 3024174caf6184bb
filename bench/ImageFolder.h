// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace velix::bench {

// The pictures written into a folder: their names in the file list's order, and their bytes.
struct Pictures
{
    QStringList names;
    qint64 bytes = 0;
};

// 99 pictures of 128 x 64 and one of 32 x 56: records of 102,400 bytes in all, the most the
// module's image memory takes, so the download is the longest a user can start.
std::optional<Pictures> writeFullImageMemory(const QString& folder);

// 400 pictures, full screens of 320 x 240 and icons of 128 x 64 in turn.
std::optional<Pictures> writeConversionFolder(const QString& folder);

// The folder's pictures converted into the image file, read back for a download.
struct ImageForDownload
{
    QByteArray file;
    qint32 total = 0;
};
std::optional<ImageForDownload> convertForDownload(const QString& folder, const Pictures& pictures);

} // namespace velix::bench
