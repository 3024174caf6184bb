// SPDX-License-Identifier: MIT
// Pictures made for the module: any image scaled once to grey, dots by a threshold or by
// dithering, written as a one-bit BMP the way Paint writes one, which the converter takes as
// it takes any other.
#include "BmpFixture.h"
#include "bitmap/Converter.h"
#include "bitmap/ImageFile.h"
#include "bitmap/Picture.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velix::bitmap;

namespace {

// A grey picture of one row with these values.
QImage greyRow(std::initializer_list<int> values)
{
    QImage grey(int(values.size()), 1, QImage::Format_Grayscale8);
    int x = 0;
    for (int v : values)
        grey.scanLine(0)[x++] = uchar(v);
    return grey;
}

QString darkDots(const QImage& dots)
{
    QString row;
    for (int x = 0; x < dots.width(); ++x)
        row += dots.pixelIndex(x, 0) == 0 ? u'#' : u'.';
    return row;
}

} // namespace

class TestPicture : public QObject
{
    Q_OBJECT
private slots:
    void headers_data();
    void headers();
    void rowsBottomFirstAndPadded();
    void threshold_data();
    void threshold();
    void ditheredGreyKeepsItsShare();
    void sizes_data();
    void sizes();
    void writtenPictureConverts();
    void transparentIsWhite();
};

// The 62 bytes before the dots, for widths around the byte and word edges; 2 rows each.
void TestPicture::headers_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("head");
    const QByteArray rest = hex("0100 0100 00000000");
    const QByteArray tail = hex("c40e0000 c40e0000 00000000 00000000 00000000 ffffff00");
    // file size, reserved, offset 62, info size 40, width, height 2, planes 1, bits 1,
    // no compression, dot bytes, 3780 dots a metre each way, no used or important colours,
    // then black and white.
    QTest::newRow("1") << 1
                       << hex("424d 46000000 00000000 3e000000 28000000 01000000 02000000") + rest +
                              hex("08000000") + tail;
    QTest::newRow("8") << 8
                       << hex("424d 46000000 00000000 3e000000 28000000 08000000 02000000") + rest +
                              hex("08000000") + tail;
    QTest::newRow("9") << 9
                       << hex("424d 46000000 00000000 3e000000 28000000 09000000 02000000") + rest +
                              hex("08000000") + tail;
    QTest::newRow("31") << 31
                        << hex("424d 46000000 00000000 3e000000 28000000 1f000000 02000000") +
                               rest + hex("08000000") + tail;
    QTest::newRow("32") << 32
                        << hex("424d 46000000 00000000 3e000000 28000000 20000000 02000000") +
                               rest + hex("08000000") + tail;
    QTest::newRow("33") << 33
                        << hex("424d 4e000000 00000000 3e000000 28000000 21000000 02000000") +
                               rest + hex("10000000") + tail;
    QTest::newRow("320") << 320
                         << hex("424d 8e000000 00000000 3e000000 28000000 40010000 02000000") +
                                rest + hex("50000000") + tail;
}

void TestPicture::headers()
{
    QFETCH(int, width);
    QFETCH(QByteArray, head);
    QImage dots(width, 2, QImage::Format_Mono);
    dots.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    dots.fill(1);
    const QByteArray file = paintBmp(dots);
    QCOMPARE(file.left(62), head);
    QCOMPARE(file.size(), 62 + (width + 31) / 32 * 4 * 2);
}

// A 9-dot picture, dark at both ends of its top row: the bottom row comes first, light dots
// are 1 bits, and the bits past the ninth and the padding are 0.
void TestPicture::rowsBottomFirstAndPadded()
{
    QImage dots(9, 2, QImage::Format_Mono);
    dots.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    dots.fill(1);
    dots.setPixel(0, 0, 0);
    dots.setPixel(8, 0, 0);
    QCOMPARE(paintBmp(dots).mid(62), hex("ff800000 7f000000"));
    // The same dots from an image whose colour 0 is white give the same file.
    QImage other = dots.convertToFormat(QImage::Format_Mono);
    other.invertPixels();
    other.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    QCOMPARE(paintBmp(other).mid(62), hex("ff800000 7f000000"));
}

void TestPicture::threshold_data()
{
    QTest::addColumn<int>("threshold");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<QString>("dots");
    QTest::newRow("middle") << 128 << false << "##..";
    QTest::newRow("middle, inverted") << 128 << true << "..##";
    QTest::newRow("0: nothing dark") << 0 << false << "....";
    QTest::newRow("255: all but white") << 255 << false << "###.";
    QTest::newRow("1: only black") << 1 << false << "#...";
}

void TestPicture::threshold()
{
    QFETCH(int, threshold);
    QFETCH(bool, invert);
    QFETCH(QString, dots);
    DotOptions options;
    options.threshold = threshold;
    options.invert = invert;
    QCOMPARE(darkDots(pictureDots(greyRow({0, 127, 128, 255}), options)), dots);
}

void TestPicture::ditheredGreyKeepsItsShare()
{
    QImage grey(64, 64, QImage::Format_Grayscale8);
    grey.fill(128);
    DotOptions options;
    options.method = DotOptions::Method::Dither;
    const QImage dots = pictureDots(grey, options);
    int dark = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            dark += dots.pixelIndex(x, y) == 0;
    }
    QVERIFY2(dark >= 64 * 64 * 45 / 100 && dark <= 64 * 64 * 55 / 100,
             qPrintable(QString::number(dark)));
    // A threshold would have made it all one colour.
    QCOMPARE(darkDots(pictureDots(greyRow({128, 128}), DotOptions{})), QStringLiteral(".."));
}

void TestPicture::sizes_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<QSize>("size");
    QTest::newRow("a photo fits the screen")
        << QSize(4000, 3000) << QSize(320, 240) << true << QSize(320, 240);
    QTest::newRow("a tall logo") << QSize(100, 400) << QSize(320, 240) << true << QSize(60, 240);
    QTest::newRow("stretched") << QSize(100, 400) << QSize(320, 240) << false << QSize(320, 240);
    QTest::newRow("a box past the screen")
        << QSize(640, 480) << QSize(1000, 1000) << true << QSize(320, 240);
    QTest::newRow("a thin line keeps a dot")
        << QSize(1000, 1) << QSize(320, 240) << true << QSize(320, 1);
}

void TestPicture::sizes()
{
    QFETCH(QSize, source);
    QFETCH(QSize, box);
    QFETCH(bool, fit);
    QFETCH(QSize, size);
    QCOMPARE(pictureSize(source, box, fit), size);
}

// A picture written here converts to the record the converter makes of a Paint file, with
// no warning: one bit per dot, black first.
void TestPicture::writtenPictureConverts()
{
    QImage source(128, 64, QImage::Format_RGB32);
    source.fill(Qt::white);
    for (int y = 0; y < 64; ++y)
        source.setPixel(y, y, qRgb(0, 0, 0));
    const QImage dots = pictureDots(greyPicture(source, source.size()), DotOptions{});
    const QByteArray file = paintBmp(dots);
    QTemporaryDir folder;
    QVERIFY(writePicture(folder.filePath(QStringLiteral("logo.bmp")), file));
    const Conversion conversion = convertFolder(folder.path(), {QStringLiteral("logo.bmp")});
    QVERIFY(conversion.ok);
    QCOMPARE(conversion.status, QStringLiteral("logo.bmp Add..\r\nTotal Size : 408h"));
    QCOMPARE(readFile(folder.filePath(QString::fromLatin1(kImageFileName))),
             hex("0402000080004000") + file.mid(62) + hex("ffffffff"));
    // The diagonal's first dot is the top row's first: the file's last row, top bit clear.
    QCOMPARE(quint8(file.at(62 + 63 * 16)), quint8(0x7f));
}

void TestPicture::transparentIsWhite()
{
    QImage source(2, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgba(0, 0, 0, 0));
    source.setPixel(1, 0, qRgba(0, 0, 0, 255));
    QCOMPARE(darkDots(pictureDots(greyPicture(source, source.size()), DotOptions{})),
             QStringLiteral(".#"));
}

QTEST_APPLESS_MAIN(TestPicture)
#include "test_picture.moc"
