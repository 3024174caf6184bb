// SPDX-License-Identifier: MIT
#include "bitmap/Converter.h"

#include "base/UiText.h"
#include "bitmap/ImageFile.h"
#include "bitmap/RegularFile.h"
#include "bitmap/ReplacingFile.h"
#include "protocol/ScriptText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRgb>
#include <QtEndian>

#include <algorithm>
#include <dirent.h>
#include <limits>
#include <optional>

namespace velix::bitmap {
namespace {

constexpr qint64 kMinPixelOffset = 26; // width and height sit in the first 26 bytes
constexpr int kBitCountAt = 28;        // bits per pixel in the Windows information header
constexpr qint64 kRecordHeadBytes = 8; // link word, width, height
constexpr int kLinesPerLabel = 12;
constexpr qint64 kCopyChunk = 64 * 1024;
const QByteArray kEndMarker("\xFF\xFF\xFF\xFF", 4);
constexpr char kFiller = char(0xFF); // evens out a record with an odd number of bytes

// Message box texts; the path follows the text directly.
const char* const kOpenError = "File Open Error :";
const char* const kReadError = QT_TRID_NOOP("파일을 끝까지 읽지 못했습니다 :");
// %1 is the limit in bytes: the module's image memory unless a caller sets another.
const char* const kOverLimit = QT_TRID_NOOP(
    "다운로드할 수 있는 파일 사이즈를 초과하였습니다. 최대 %1 byte 까지 가능합니다. : ");

// The header fields a record needs. Width and height are the low halves of the BMP's fields,
// copied byte for byte as the module expects them.
struct BmpHeader
{
    QByteArray width;
    QByteArray height;
    qint64 pixelOffset = 0;
    int bitsPerDot = 0;
    bool monochrome = false;
    bool inverted = false; // one bit per dot, palette entry 0 lighter than entry 1
};

// Whether a one-bit BMP's palette puts the lighter colour first. The module draws a 0 bit
// dark whatever the palette says, so such a picture shows inverted. The palette follows the
// information header, whose size is its first field; one that does not end before the pixels
// is no palette to judge by.
bool paletteInverted(QFile& file, qint64 pixelOffset)
{
    if (!file.seek(14))
        return false;
    const QByteArray size = file.read(4);
    if (size.size() < 4)
        return false;
    const qint64 paletteAt = 14 + qint64(qFromLittleEndian<quint32>(size.constData()));
    if (paletteAt + 8 > pixelOffset || !file.seek(paletteAt))
        return false;
    const QByteArray palette = file.read(8);
    if (palette.size() < 8)
        return false;
    const auto grey = [&palette](int entry) {
        const auto* bgr = reinterpret_cast<const uchar*>(palette.constData()) + entry * 4;
        return qGray(bgr[2], bgr[1], bgr[0]);
    };
    return grey(0) > grey(1);
}

// Reads the header of an open file; nullopt when the file is not a BMP that can be converted:
// no "BM", too short for the fields, or a pixel offset that points into the header or beyond
// the end. An offset at the very end is a picture without pixel bytes (0 x 0): its record is
// the head alone.
std::optional<BmpHeader> readHeader(QFile& file)
{
    const QByteArray head = file.read(kBitCountAt + 2);
    if (head.size() < kMinPixelOffset || !head.startsWith("BM"))
        return std::nullopt;
    BmpHeader header;
    header.pixelOffset = qFromLittleEndian<quint32>(head.constData() + 10);
    if (header.pixelOffset < kMinPixelOffset || header.pixelOffset > file.size())
        return std::nullopt;
    header.width = head.mid(18, 2);
    header.height = head.mid(22, 2);
    // A pixel offset below byte 30 leaves no room for the bit count: such a file is warned
    // about like any picture that is not one bit per pixel.
    if (header.pixelOffset >= kBitCountAt + 2 && head.size() >= kBitCountAt + 2)
        header.bitsPerDot = qFromLittleEndian<quint16>(head.constData() + kBitCountAt);
    header.monochrome = header.bitsPerDot == 1;
    header.inverted = header.monochrome && paletteInverted(file, header.pixelOffset);
    return header;
}

// A record is credited with the bytes written for it, so the link words stay true even when
// the header's size field disagrees with the file. A link word counts 16-bit words, so a record
// with an odd number of pixel bytes gets one filler byte: the next record then starts where its
// link word says.
qint64 recordBytesOf(qint64 pixelBytes)
{
    return kRecordHeadBytes + pixelBytes + pixelBytes % 2;
}

bool isImageFile(const QString& name)
{
    return name.compare(QLatin1String(kImageFileName), Qt::CaseInsensitive) == 0;
}

// The box's text names the file; the system's reason, when there is one, follows on a line of
// its own (permission denied, disk full, not a folder). A name is shown escaped, as in the
// status lines.
QString fileError(const char* text, const QString& path, const QString& reason)
{
    const QString named = base::ui(text) + protocol::shownName(QDir::toNativeSeparators(path));
    return reason.isEmpty() ? named : named + u'\n' + reason;
}

// Qt leaves a file whose name is not valid UTF-8 out of every listing, so the pictures after it
// would silently take other numbers; such names are counted here to be told about.
int countUnlistedNames(const QString& folder)
{
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return 0;
    int count = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_type != DT_DIR && !QByteArrayView(entry->d_name).isValidUtf8())
            ++count;
    }
    ::closedir(dir);
    return count;
}

// One run over a folder. The image file's bytes go to a temporary file beside BmpImage.Rom,
// which is replaced only by the commit at the very end; or, when `memory` is given, there
// alone, and no file is written.
class FolderConverter
{
public:
    FolderConverter(const QString& folder, qint64 limit, QByteArray* memory)
        : m_folder(folder), m_imagePath(imageFilePath(folder)), m_image(m_imagePath),
          m_memory(memory), m_limit(std::min<qint64>(limit, std::numeric_limits<qint32>::max()))
    {
    }

    Conversion run(const QStringList& entries);

private:
    std::optional<QString> convertEntry(const QString& name);
    std::optional<QString> writeRecord(QFile& bmp, const BmpHeader& header, qint64 pixelBytes,
                                       const QString& path);
    bool writeImage(const QByteArray& bytes);
    // The message box texts for the image file and for a picture that could not be read.
    QString imageError() const;
    static QString readError(const QFile& bmp, const QString& path);
    void addLine(const QString& line);
    void addNotes(bool imageWasLink);

    QString m_folder;
    QString m_imagePath;
    ReplacingFile m_image;
    QByteArray* m_memory;
    qint64 m_limit;
    qint64 m_total = 0;
    int m_lines = 0;
    Conversion m_result;
};

Conversion FolderConverter::run(const QStringList& entries)
{
    // A symbolic link at the image file's name is replaced by the new file, never followed.
    const bool imageWasLink = !m_memory && QFileInfo(m_imagePath).isSymLink();
    std::optional<QString> error;
    if (!m_memory && !m_image.open())
        error = imageError();
    for (qsizetype i = 0; !error && i < entries.size(); ++i)
        error = convertEntry(entries.at(i));
    // A folder without pictures has nothing to download: the image file of an earlier run,
    // which the module may hold, is worth more than an empty one.
    if (!error && m_result.converted.isEmpty())
        error = base::ui("BMP파일이 없습니다.");
    if (!error && !(writeImage(kEndMarker) && (m_memory || m_image.commit())))
        error = imageError();
    addNotes(imageWasLink && !error);
    if (error) { // the uncommitted temporary file is discarded, BmpImage.Rom stays as it was
        m_result.errorText = *error;
        return m_result;
    }
    m_result.ok = true;
    m_result.total = qint32(m_total);
    m_result.status +=
        QStringLiteral("Total Size : ") + QString::number(m_total, 16).toUpper() + QLatin1Char('h');
    return m_result;
}

// Appends the record of one listed file, or passes the file over when it is no BMP.
// Returns the message box text when the conversion has to stop.
std::optional<QString> FolderConverter::convertEntry(const QString& name)
{
    // The list may show the image file of an earlier run; it is never a picture.
    if (isImageFile(name))
        return std::nullopt;
    const QString path = QDir(m_folder).filePath(name);
    // A link, a pipe or a device is no picture: passed over, and never waited on. The check is
    // made on what was opened, so a name swapped in the meantime changes nothing.
    QFile bmp;
    const FileOpen open = openRegularFile(bmp, path);
    switch (open.as) {
    case OpenedAs::Regular:
        break;
    case OpenedAs::NotRegular:
        return std::nullopt;
    case OpenedAs::Missing:
    case OpenedAs::Failed:
        return fileError(kOpenError, path, open.problem());
    }
    const std::optional<BmpHeader> header = readHeader(bmp);
    if (bmp.error() != QFileDevice::NoError)
        return readError(bmp, path);
    if (!header)
        return std::nullopt;

    const qint64 pixelBytes = bmp.size() - header->pixelOffset;
    const qint64 recordBytes = recordBytesOf(pixelBytes);
    // Past the module's image memory the conversion stops before copying, however large the
    // file: nothing could be downloaded, and the previous image file stays.
    if (m_total + recordBytes > m_limit)
        return base::ui(kOverLimit).arg(m_limit);
    m_total += recordBytes;
    if (auto error = writeRecord(bmp, *header, pixelBytes, path))
        return error;

    addLine(protocol::shownName(name) + QStringLiteral(" Add..") +
            pictureWarning(header->monochrome, header->inverted));
    m_result.converted << name;
    return std::nullopt;
}

// Writes the record head and copies the pixel bytes; on failure returns the message naming the
// file that failed.
std::optional<QString> FolderConverter::writeRecord(QFile& bmp, const BmpHeader& header,
                                                    qint64 pixelBytes, const QString& path)
{
    // The link word is the running total in 16-bit words: where the next record starts.
    QByteArray head(4, Qt::Uninitialized);
    qToLittleEndian<qint32>(qint32(m_total / 2), head.data());
    if (!writeImage(head + header.width + header.height))
        return imageError();
    if (!bmp.seek(header.pixelOffset))
        return readError(bmp, path);
    for (qint64 left = pixelBytes; left > 0;) {
        const QByteArray chunk = bmp.read(qMin(left, kCopyChunk));
        if (chunk.isEmpty()) // the file shrank under us or could not be read
            return readError(bmp, path);
        if (!writeImage(chunk))
            return imageError();
        left -= chunk.size();
    }
    if (pixelBytes % 2 != 0 && !writeImage(QByteArray(1, kFiller)))
        return imageError();
    return std::nullopt;
}

QString FolderConverter::imageError() const
{
    return fileError(kOpenError, m_imagePath, m_image.errorString());
}

// A file that shrank under us gives no system reason: the box names the file alone.
QString FolderConverter::readError(const QFile& bmp, const QString& path)
{
    return fileError(kReadError, path,
                     bmp.error() == QFileDevice::NoError ? QString() : bmp.errorString());
}

bool FolderConverter::writeImage(const QByteArray& bytes)
{
    if (!m_memory)
        return m_image.write(bytes);
    m_memory->append(bytes);
    return true;
}

// The label starts over once it holds twelve file lines; the line that empties it is the first
// of the next screen, so from then on each screen holds thirteen lines.
void FolderConverter::addLine(const QString& line)
{
    if (++m_lines > kLinesPerLabel) {
        m_lines = 0;
        m_result.status.clear();
    }
    m_result.status += line + QStringLiteral("\r\n");
}

// What the user must know beyond the pictures, after their lines and outside their count.
void FolderConverter::addNotes(bool imageWasLink)
{
    if (imageWasLink)
        m_result.status += base::ui("BmpImage.Rom 자리의 심볼릭 링크는 따라가지 않고 새 파일로 "
                                    "바꿨습니다.") +
                           QStringLiteral("\r\n");
    if (const int unlisted = countUnlistedNames(m_folder))
        m_result.status +=
            base::ui("이름이 UTF-8이 아닌 파일 %1개는 목록에 없어 건너뛰었습니다. 뒤 "
                     "그림의 번호가 달라질 수 있습니다.")
                .arg(unlisted) +
            QStringLiteral("\r\n");
}

} // namespace

QString pictureWarning(bool oneBit, bool inverted)
{
    if (!oneBit)
        return base::ui(" (1비트 BMP가 아님)");
    return inverted ? base::ui(" (반전되어 보임)") : QString();
}

std::optional<PictureFacts> pictureFacts(const QString& folder, const QString& name)
{
    if (isImageFile(name))
        return std::nullopt;
    QFile bmp;
    if (openRegularFile(bmp, QDir(folder).filePath(name)).as != OpenedAs::Regular)
        return std::nullopt;
    const std::optional<BmpHeader> header = readHeader(bmp);
    if (!header || bmp.error() != QFileDevice::NoError)
        return std::nullopt;
    PictureFacts facts;
    facts.width = qFromLittleEndian<quint16>(header->width.constData());
    facts.height = qFromLittleEndian<quint16>(header->height.constData());
    facts.bitsPerDot = header->bitsPerDot;
    facts.oneBit = header->monochrome;
    facts.inverted = header->inverted;
    facts.recordBytes = recordBytesOf(bmp.size() - header->pixelOffset);
    return facts;
}

Conversion convertFolder(const QString& folder, const QStringList& entries, qint64 limit)
{
    return FolderConverter(folder, limit, nullptr).run(entries);
}

ConvertedImage convertInMemory(const QString& folder, const QStringList& entries, qint64 limit)
{
    ConvertedImage result;
    result.conversion = FolderConverter(folder, limit, &result.image).run(entries);
    if (!result.conversion.ok)
        result.image.clear();
    return result;
}

} // namespace velix::bitmap
