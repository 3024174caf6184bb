/*
 * Builds the path of the image file a conversion leaves in a folder, with native separators.
 */
#include "bitmap/ImageFile.h"

#include <QDir>

namespace velix::bitmap {

QString imageFilePath(const QString& folder)
{
    return QDir::toNativeSeparators(QDir(folder).filePath(QString::fromLatin1(kImageFileName)));
}

} // namespace velix::bitmap
