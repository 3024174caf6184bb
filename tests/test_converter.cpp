// SPDX-License-Identifier: MIT
// The converter on BMP fixtures that the tests write: exact image file bytes, the status text,
// and failures that must leave the previous image file as it was.
#include "WhyNot.h"
#include "base/Language.h"
#include "bitmap/Converter.h"
#include "bitmap/ImageFile.h"
#include "protocol/DownloadWords.h"

#include "BmpFixture.h"
#include "FileSizeLimit.h"
#include "Hex.h"

#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace velix::bitmap;

namespace {

enum class Obstacle {
    EntryVanished,
    EntryIsFolder,
    ImageIsFolder,
    FolderMissing,
    DiskFull,
    DiskFullMidPicture
};

const QString kWarning = QStringLiteral(" (1비트 BMP가 아님)");
const QString kInverted = QStringLiteral(" (반전되어 보임)");

// A one-bit BMP whose palette puts white first, as some programs save them.
QByteArray whiteFirst(int width, int height)
{
    QByteArray b = bmp(width, height);
    b.replace(54, 8, hex("ffffff0000000000"));
    return b;
}

} // namespace

Q_DECLARE_METATYPE(Obstacle)

class TestConverter : public QObject
{
    Q_OBJECT
private slots:
    void convertsFolder_data();
    void convertsFolder();
    void noPictureKeepsPreviousImage_data();
    void noPictureKeepsPreviousImage();
    void statusRollsOver_data();
    void statusRollsOver();
    void oddEntriesArePassedOver_data();
    void oddEntriesArePassedOver();
    void imageFileLinkIsReplacedNotFollowed();
    void stopsPastImageMemory_data();
    void stopsPastImageMemory();
    void sizeMessageNamesTheLimit_data();
    void sizeMessageNamesTheLimit();
    void failureKeepsPreviousImage_data();
    void failureKeepsPreviousImage();
};

// Each row: the folder's files (written in the list's order), the image file expected byte for
// byte, the total, the status text and the files that became records.
void TestConverter::convertsFolder_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArrayList>("contents");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<qint32>("total");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("converted");

    const QByteArray end = hex("ffffffff");
    const QByteArray logo = pixelsOf(128, 64);
    QByteArray offsetInHeader = bmp(8, 1);
    offsetInHeader[10] = 20;

    QTest::newRow("no BMP among the files, then one")
        << QStringList{"notes.txt",     "empty.bmp",  "short.bmp",
                       "truncated.bmp", "header.bmp", "logo.bmp"}
        << QByteArrayList{"BMP files go here\r\n",
                          "",
                          "BM" + QByteArray(20, 'x'),
                          bmp(128, 64).left(40),
                          offsetInHeader,
                          bmp(128, 64)}
        << hex("0402000080004000") + logo + end << 1032 << "logo.bmp Add..\r\nTotal Size : 408h"
        << QStringList{"logo.bmp"};
    QTest::newRow("one 128 x 64 picture")
        << QStringList{"logo.bmp"} << QByteArrayList{bmp(128, 64)}
        << hex("0402000080004000") + logo + end << 1032 << "logo.bmp Add..\r\nTotal Size : 408h"
        << QStringList{"logo.bmp"};
    QTest::newRow("two pictures") << QStringList{"a.bmp", "b.bmp"}
                                  << QByteArrayList{bmp(128, 64), bmp(128, 64)}
                                  << hex("0402000080004000") + logo + hex("0804000080004000") +
                                         logo + end
                                  << 2064 << "a.bmp Add..\r\nb.bmp Add..\r\nTotal Size : 810h"
                                  << QStringList{"a.bmp", "b.bmp"};
    QTest::newRow("a picture without pixel bytes is its head alone")
        << QStringList{"empty.bmp"} << QByteArrayList{bmp(0, 0)} << hex("0400000000000000") + end
        << 8 << "empty.bmp Add..\r\nTotal Size : 8h" << QStringList{"empty.bmp"};
    // One byte of junk after the pixels: the record is evened out with FF, so the next record
    // starts where the link word says.
    QTest::newRow("a record of an odd length gets one filler byte")
        << QStringList{"a.bmp", "b.bmp"} << QByteArrayList{bmp(8, 1) + "\x5a", bmp(128, 64)}
        << hex("0700000008000100") + pixelsOf(8, 1) + hex("5aff") + hex("0b02000080004000") + logo +
               end
        << 1046 << "a.bmp Add..\r\nb.bmp Add..\r\nTotal Size : 416h"
        << QStringList{"a.bmp", "b.bmp"};
    QTest::newRow("known by its bytes, not its name")
        << QStringList{"photo.bmp", "picture.dat"}
        << QByteArrayList{"GIF89a not a bitmap at all, only named like one", bmp(128, 64)}
        << hex("0402000080004000") + logo + end << 1032 << "picture.dat Add..\r\nTotal Size : 408h"
        << QStringList{"picture.dat"};
    QTest::newRow("size fields that lie")
        << QStringList{"claims-more.bmp", "claims-less.bmp"}
        << QByteArrayList{bmp(128, 64, 1, 40000), bmp(128, 64, 1, 100)}
        << hex("0402000080004000") + logo + hex("0804000080004000") + logo + end << 2064
        << "claims-more.bmp Add..\r\nclaims-less.bmp Add..\r\nTotal Size : 810h"
        << QStringList{"claims-more.bmp", "claims-less.bmp"};
    QTest::newRow("32 KiB of pixels behind an offset above 255")
        << QStringList{"wide.bmp"} << QByteArrayList{bmp(1024, 256, 1, -1, 300)}
        << hex("0440000000040001") + pixelsOf(1024, 256) + end << 32776
        << "wide.bmp Add..\r\nTotal Size : 8008h" << QStringList{"wide.bmp"};
    QTest::newRow("24-bit picture converts with a warning")
        << QStringList{"colour.bmp"} << QByteArrayList{bmp(8, 2, 24)}
        << hex("1c00000008000200") + pixelsOf(8, 2, 24) + end << 56
        << "colour.bmp Add.." + kWarning + "\r\nTotal Size : 38h" << QStringList{"colour.bmp"};
    QTest::newRow("white first in the palette converts with a warning")
        << QStringList{"inverted.bmp", "plain.bmp"}
        << QByteArrayList{whiteFirst(128, 64), bmp(128, 64)}
        << hex("0402000080004000") + logo + hex("0804000080004000") + logo + end << 2064
        << "inverted.bmp Add.." + kInverted + "\r\nplain.bmp Add..\r\nTotal Size : 810h"
        << QStringList{"inverted.bmp", "plain.bmp"};
    QTest::newRow("image file among the entries")
        << QStringList{kImageFileName, "BMPIMAGE.ROM", "a.bmp"}
        << QByteArrayList{bmp(8, 1), bmp(8, 1), bmp(128, 64)}
        << hex("0402000080004000") + logo + end << 1032 << "a.bmp Add..\r\nTotal Size : 408h"
        << QStringList{"a.bmp"};
    // A name could forge a "Total Size" line or drive the terminal that velix prints to.
    QTest::newRow("names with a line break and an ESC are shown escaped")
        << QStringList{"a\nTotal Size : 0h.bmp", "\x1b[2J.bmp"}
        << QByteArrayList{bmp(8, 1), bmp(8, 1)}
        << hex("0600000008000100") + pixelsOf(8, 1) + hex("0c00000008000100") + pixelsOf(8, 1) + end
        << 24 << "\"a\\nTotal Size : 0h.bmp\" Add..\r\n\"\\x1b[2J.bmp\" Add..\r\nTotal Size : 18h"
        << QStringList{"a\nTotal Size : 0h.bmp", "\x1b[2J.bmp"};
}

void TestConverter::convertsFolder()
{
    QFETCH(QStringList, names);
    QFETCH(QByteArrayList, contents);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (qsizetype i = 0; i < names.size(); ++i)
        QVERIFY(writeFile(dir.filePath(names[i]), contents[i]));

    const Conversion c = convertFolder(dir.path(), names);

    QVERIFY2(c.ok, qPrintable(c.errorText));
    QCOMPARE(c.errorText, QString());
    QTEST(readFile(imageFilePath(dir.path())), "image");
    QTEST(c.total, "total");
    QTEST(c.status, "status");
    QTEST(c.converted, "converted");
    // Nothing else is left beside the inputs: no temporary file.
    QStringList expected = names;
    if (!expected.contains(kImageFileName))
        expected << kImageFileName;
    expected.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);

    // In memory: the same bytes and texts, and the folder left as it was.
    QVERIFY(QFile::remove(imageFilePath(dir.path())));
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    const ConvertedImage memory = convertInMemory(dir.path(), names);
    QVERIFY(memory.conversion.ok);
    QTEST(memory.image, "image");
    QCOMPARE(memory.conversion.status, c.status);
    QCOMPARE(memory.conversion.converted, c.converted);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
}

// A folder with no picture has nothing to download: the previous image file stays, whether the
// conversion writes it or keeps it in memory.
void TestConverter::noPictureKeepsPreviousImage_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::newRow("empty folder") << QStringList();
    QTest::newRow("files that are no BMP")
        << QStringList{"notes.txt", "empty.bmp", "short.bmp", kImageFileName};
}

void TestConverter::noPictureKeepsPreviousImage()
{
    QFETCH(QStringList, names);
    QTemporaryDir dir;
    const QByteArray previous = hex("0600000008000100aabbccddffffffff");
    for (const QString& name : names)
        QVERIFY(writeFile(dir.filePath(name), "BM" + QByteArray(10, 'x')));
    QVERIFY(writeFile(imageFilePath(dir.path()), previous));
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);

    const Conversion c = convertFolder(dir.path(), names);
    QVERIFY(!c.ok);
    QCOMPARE(c.errorText, QStringLiteral("BMP파일이 없습니다."));
    QCOMPARE(readFile(imageFilePath(dir.path())), previous);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);

    const ConvertedImage memory = convertInMemory(dir.path(), names);
    QVERIFY(!memory.conversion.ok);
    QCOMPARE(memory.conversion.errorText, c.errorText);
    QCOMPARE(memory.image, QByteArray());
}

// Each row: how many pictures are converted, the first file still shown, and the total line.
void TestConverter::statusRollsOver_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstShown");
    QTest::addColumn<QString>("totalLine");
    QTest::newRow("twelve fill the label") << 12 << 1 << "Total Size : 90h";
    QTest::newRow("the 13th starts over") << 13 << 13 << "Total Size : 9Ch";
    QTest::newRow("then thirteen lines") << 25 << 13 << "Total Size : 12Ch";
    QTest::newRow("thirty") << 30 << 26 << "Total Size : 168h";
}

void TestConverter::statusRollsOver()
{
    QFETCH(int, count);
    QFETCH(int, firstShown);
    QFETCH(QString, totalLine);
    QTemporaryDir dir;
    QStringList names;
    QString expected;
    for (int i = 1; i <= count; ++i) {
        names << QStringLiteral("f%1.bmp").arg(i, 2, 10, QLatin1Char('0'));
        QVERIFY(writeFile(dir.filePath(names.last()), bmp(8, 1))); // 12 bytes of record each
        if (i >= firstShown)
            expected += names.last() + " Add..\r\n";
    }

    const Conversion c = convertFolder(dir.path(), names);

    QVERIFY(c.ok);
    QCOMPARE(c.status, expected + totalLine);
}

enum class Oddity { Pipe, DanglingLink, LinkToPicture, NameNotUtf8 };

// Each row: an entry beside a.bmp that is no picture to convert, and the note it leaves in the
// status label (empty: none). A pipe would keep the open waiting for a writer forever; a link
// is never followed; a name Qt cannot list is told about, as the numbers after it shift.
void TestConverter::oddEntriesArePassedOver_data()
{
    QTest::addColumn<int>("oddity");
    QTest::addColumn<QString>("note");
    QTest::newRow("named pipe") << int(Oddity::Pipe) << QString();
    QTest::newRow("dangling symbolic link") << int(Oddity::DanglingLink) << QString();
    QTest::newRow("symbolic link to a picture") << int(Oddity::LinkToPicture) << QString();
    QTest::newRow("name that is not UTF-8")
        << int(Oddity::NameNotUtf8)
        << QStringLiteral("이름이 UTF-8이 아닌 파일 1개는 목록에 없어 건너뛰었습니다. 뒤 그림의 "
                          "번호가 달라질 수 있습니다.\r\n");
}

void TestConverter::oddEntriesArePassedOver()
{
    QFETCH(int, oddity);
    QFETCH(QString, note);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("a.bmp"), bmp(128, 64)));
    const QByteArray odd = QFile::encodeName(dir.filePath("odd.bmp"));
    switch (Oddity(oddity)) {
    case Oddity::Pipe:
        QCOMPARE(mkfifo(odd.constData(), 0600), 0);
        break;
    case Oddity::DanglingLink:
        QCOMPARE(symlink("gone.bmp", odd.constData()), 0);
        break;
    case Oddity::LinkToPicture:
        QCOMPARE(symlink("a.bmp", odd.constData()), 0);
        break;
    case Oddity::NameNotUtf8: {
        const QByteArray raw = QFile::encodeName(dir.path()) + "/\xff\xfe.bmp";
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        const QByteArray picture = bmp(8, 8);
        QCOMPARE(::write(fd, picture.constData(), size_t(picture.size())), picture.size());
        ::close(fd);
        break;
    }
    }
    const QStringList listed = QDir(dir.path()).entryList(QDir::Files | QDir::System, QDir::Name);

    const Conversion c = convertFolder(dir.path(), listed);

    QVERIFY2(c.ok, qPrintable(c.errorText));
    QCOMPARE(c.converted, QStringList{"a.bmp"});
    QCOMPARE(c.total, 1032);
    QCOMPARE(c.status, "a.bmp Add..\r\n" + note + "Total Size : 408h");
}

// A link planted at the image file's name, pointing at a file of the user's elsewhere: the
// conversion replaces the link with the new image file and leaves that file alone.
void TestConverter::imageFileLinkIsReplacedNotFollowed()
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString precious = elsewhere.filePath("precious.txt");
    QVERIFY(writeFile(precious, "the user's own words"));
    QVERIFY(QFile::link(precious, imageFilePath(dir.path())));
    QVERIFY(writeFile(dir.filePath("a.bmp"), bmp(128, 64)));

    const Conversion c = convertFolder(dir.path(), {"a.bmp"});

    QVERIFY2(c.ok, qPrintable(c.errorText));
    QCOMPARE(readFile(precious), QByteArray("the user's own words"));
    const QFileInfo image(imageFilePath(dir.path()));
    QVERIFY(!image.isSymLink());
    QCOMPARE(readFile(image.filePath()),
             hex("0402000080004000") + pixelsOf(128, 64) + hex("ffffffff"));
    QVERIFY(c.status.contains(QStringLiteral("심볼릭 링크는 따라가지 않고")));
}

// Each row: the pictures, and whether their records fit the module's image memory. A
// conversion that would pass it stops before the record that passes it is copied, however
// large that file is, and keeps the previous image file.
void TestConverter::stopsPastImageMemory_data()
{
    QTest::addColumn<QList<qint64>>("sparseSizes"); // 0: a 32 x 25598 picture, 102400 in all
    QTest::addColumn<bool>("fits");
    QTest::newRow("exactly the image memory") << QList<qint64>{0} << true;
    QTest::newRow("a record more") << QList<qint64>{0, 0} << false;
    QTest::newRow("1 GB that starts like a BMP") << QList<qint64>{qint64(1) << 30} << false;
}

void TestConverter::stopsPastImageMemory()
{
    QFETCH(QList<qint64>, sparseSizes);
    QFETCH(bool, fits);
    QTemporaryDir dir;
    const QByteArray previous = hex("0600000008000100aabbccddffffffff");
    QVERIFY(writeFile(imageFilePath(dir.path()), previous));
    QStringList names;
    for (qsizetype i = 0; i < sparseSizes.size(); ++i) {
        names << QStringLiteral("p%1.bmp").arg(i);
        const QString path = dir.filePath(names.back());
        if (sparseSizes[i] == 0) {
            QVERIFY(writeFile(path, bmp(32, 25598)));
            continue;
        }
        // Only the header is written; the rest of the file is a hole that takes no disk.
        QVERIFY(writeFile(path, bmp(8, 1).left(62)));
        QVERIFY(QFile::resize(path, sparseSizes[i]));
    }

    const Conversion c = convertFolder(dir.path(), names);

    QCOMPARE(c.ok, fits);
    if (fits) {
        QCOMPARE(c.total, 102400);
        return;
    }
    QCOMPARE(c.errorText, QStringLiteral("다운로드할 수 있는 파일 사이즈를 초과하였습니다. 최대 "
                                         "102400 byte 까지 가능합니다. : "));
    QCOMPARE(readFile(imageFilePath(dir.path())), previous);
}

// Each row: the language, the limit and the message. The size message names the limit the
// conversion stopped at, in the words of the chosen language.
void TestConverter::sizeMessageNamesTheLimit_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("message");
    QTest::newRow("English, the image memory")
        << "en" << qint64(velix::protocol::kDownloadLimit)
        << "The files are larger than can be downloaded. At most 102400 bytes : ";
    QTest::newRow("Korean, a smaller limit")
        << "ko" << qint64(1000)
        << "다운로드할 수 있는 파일 사이즈를 초과하였습니다. 최대 1000 byte 까지 가능합니다. : ";
}

void TestConverter::sizeMessageNamesTheLimit()
{
    QFETCH(QString, language);
    QFETCH(qint64, limit);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.bmp"));
    // Only the header is written; the rest is a hole past the image memory.
    QVERIFY(writeFile(path, bmp(8, 1).left(62)));
    QVERIFY(QFile::resize(path, 200000));

    using velix::base::Language;
    const auto installed = Language::install(language);
    QVERIFY2(installed, qPrintable(whyNot(installed)));
    const Conversion c = convertFolder(dir.path(), {QStringLiteral("big.bmp")}, limit);
    QVERIFY(Language::install(QStringLiteral("ko")));

    QVERIFY(!c.ok);
    QCOMPARE(c.errorText, message);
}

// Each row: what stands in the way, the file the message names (empty: the image file), the
// system's reason on the line under it and the status lines written before the conversion
// stopped. The folder lists a.bmp, then b.bmp.
void TestConverter::failureKeepsPreviousImage_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("status");
    QTest::newRow("listed file vanished") << Obstacle::EntryVanished << "b.bmp"
                                          << "파일이 없습니다."
                                          << "a.bmp Add..\r\n";
    QTest::newRow("listed entry is a folder")
        << Obstacle::EntryIsFolder << "b.bmp"
        << "열 수 없습니다: " + qt_error_string(EISDIR) << "a.bmp Add..\r\n";
    QTest::newRow("image file name taken by a folder")
        << Obstacle::ImageIsFolder << "" << qt_error_string(EISDIR) << "";
    QTest::newRow("folder gone") << Obstacle::FolderMissing << "" << qt_error_string(ENOENT) << "";
    // The file size limit stands in for a full disk; the system says so in its own words.
    QTest::newRow("disk full") << Obstacle::DiskFull << "" << qt_error_string(EFBIG)
                               << "a.bmp Add..\r\nb.bmp Add..\r\n";
    QTest::newRow("disk full in the middle of a picture")
        << Obstacle::DiskFullMidPicture << "" << qt_error_string(EFBIG) << "a.bmp Add..\r\n";
}

void TestConverter::failureKeepsPreviousImage()
{
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, failing);
    QTemporaryDir dir;
    const QByteArray previous = hex("0600000008000100aabbccddffffffff");
    QVERIFY(writeFile(dir.filePath("a.bmp"), bmp(128, 64)));
    if (obstacle == Obstacle::DiskFullMidPicture) // more than the room a.bmp leaves
        QVERIFY(writeFile(dir.filePath("b.bmp"), bmp(1024, 256)));
    else if (obstacle != Obstacle::EntryVanished && obstacle != Obstacle::EntryIsFolder)
        QVERIFY(writeFile(dir.filePath("b.bmp"), bmp(128, 64)));
    if (obstacle == Obstacle::EntryIsFolder)
        QVERIFY(QDir(dir.path()).mkdir("b.bmp"));
    if (obstacle == Obstacle::ImageIsFolder)
        QVERIFY(QDir(dir.path()).mkdir(kImageFileName));
    else
        QVERIFY(writeFile(imageFilePath(dir.path()), previous));
    const QString folder = obstacle == Obstacle::FolderMissing ? dir.filePath("gone") : dir.path();
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    // Two records of 128 x 64 take 2064 bytes: the disk is full at the end marker, or in the
    // middle of b.bmp's pixels.
    std::optional<FileSizeLimit> diskFull;
    if (obstacle == Obstacle::DiskFull)
        diskFull.emplace(2064);
    else if (obstacle == Obstacle::DiskFullMidPicture)
        diskFull.emplace(2000);
    const Conversion c = convertFolder(folder, {"a.bmp", "b.bmp"});
    diskFull.reset();

    QVERIFY(!c.ok);
    const QString named =
        failing.isEmpty() ? imageFilePath(folder) : QDir::toNativeSeparators(dir.filePath(failing));
    QFETCH(QString, reason);
    QCOMPARE(c.errorText, "File Open Error :" + named + u'\n' + reason);
    QCOMPARE(c.total, 0);
    QTEST(c.status, "status");
    if (obstacle == Obstacle::ImageIsFolder)
        QVERIFY(QFileInfo(imageFilePath(folder)).isDir());
    else
        QCOMPARE(readFile(imageFilePath(dir.path())), previous);
    // No temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

QTEST_GUILESS_MAIN(TestConverter)
#include "test_converter.moc"
