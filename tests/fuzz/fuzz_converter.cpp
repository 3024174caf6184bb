// SPDX-License-Identifier: MIT
// The BMP reader and converter on one file. The input's last byte chooses how the folder is
// listed; the bytes before it are written as one .bmp file and converted. Checks that a
// conversion that succeeded left exactly its records and the end marker, and that one that
// failed or found no picture left the previous image file as it was and no temporary file
// behind.
#include "BmpFixture.h"
#include "FuzzCheck.h"
#include "bitmap/Converter.h"
#include "bitmap/ImageFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using velix::bitmap::Conversion;

namespace {

const QByteArray kEndMarker("\xFF\xFF\xFF\xFF", 4);
const QByteArray kPrevious("an image file of an earlier run");

// What a converter must make of the file, worked out apart from it: a BMP is a file that
// starts with "BM" and whose pixel offset lies between the 26 header bytes and its end (at the
// end itself: a picture without pixel bytes). A record of an odd length gets one FF byte.
QByteArray expectedRecord(const QByteArray& file)
{
    if (file.size() < 26 || !file.startsWith("BM"))
        return {};
    const quint32 offset = qFromLittleEndian<quint32>(file.constData() + 10);
    if (offset < 26 || offset > quint32(file.size()))
        return {};
    QByteArray pixels = file.mid(offset);
    if (pixels.size() % 2 != 0)
        pixels += char(0xFF);
    QByteArray link(4, '\0');
    qToLittleEndian<qint32>(qint32((8 + pixels.size()) / 2), link.data());
    return link + file.mid(18, 2) + file.mid(22, 2) + pixels;
}

QTemporaryDir* folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static int argc = 1;
    static char name[] = "fuzz_converter";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // Removed when the run ends; a crash leaves it behind for a look at its files.
    static QTemporaryDir dir;
    check(dir.isValid(), "no temporary folder");
    folder = &dir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const quint8 mode = data[size - 1];
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size - 1));
    const QDir dir(folder->path());
    const QString imagePath = velix::bitmap::imageFilePath(dir.path());
    check(writeFile(dir.filePath("x.bmp"), file), "cannot write the BMP");
    check(writeFile(imagePath, kPrevious), "cannot write the previous image file");

    // Bit 0 lists the image file of the earlier run too, bit 1 a file that is missing.
    QStringList entries;
    if (mode & 1)
        entries << QString::fromLatin1(velix::bitmap::kImageFileName);
    entries << QStringLiteral("x.bmp");
    if (mode & 2)
        entries << QStringLiteral("missing.bmp");
    const Conversion c = velix::bitmap::convertFolder(dir.path(), entries);

    const QByteArray record = expectedRecord(file);
    const QByteArray image = readFile(imagePath);
    // A missing file stops the conversion, and a file that is no BMP leaves nothing to
    // download: both keep the previous image file.
    if (mode & 2 || record.isEmpty()) {
        check(!c.ok, "a missing file or no picture did not stop the conversion");
        check(!c.errorText.isEmpty(), "a failed conversion says nothing");
        check(image == kPrevious, "a failed conversion touched the previous image file");
    } else {
        check(c.ok, "a conversion of a readable file failed");
        check(image.size() == qsizetype(c.total) + 4, "image length is not total + end marker");
        check(image == record + kEndMarker, "the image file differs from the expected record");
        check(c.converted == QStringList{"x.bmp"}, "the converted list is wrong");
    }
    const QStringList left = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    check(left == (QStringList{"BmpImage.Rom", "x.bmp"}), "files left behind in the folder");
    return 0;
}
