#pragma once

#include <QString>

namespace velix::bitmap {

// The image file that a conversion leaves in the chosen folder for the download.
inline constexpr const char* kImageFileName = "BmpImage.Rom";

// The image file's path in a folder, with the platform's separator.
QString imageFilePath(const QString& folder);

// The size in bytes of the image records of the last conversion; 0 until one has run.
struct ImageTotal
{
    qint32 bytes = 0;
};

} // namespace velix::bitmap
