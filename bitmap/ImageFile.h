// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>
#include <QString>

namespace velix::bitmap {

// The image file that a conversion leaves in the chosen folder for the download.
inline constexpr const char* kImageFileName = "BmpImage.Rom";

// The image file's path in a folder, with the platform's separator.
inline QString imageFilePath(const QString& folder)
{
    return QDir::toNativeSeparators(QDir(folder).filePath(QString::fromLatin1(kImageFileName)));
}

// The size in bytes of the image records of the last conversion; 0 until one has run.
struct ImageTotal
{
    qint32 bytes = 0;
};

} // namespace velix::bitmap
