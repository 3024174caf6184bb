// SPDX-License-Identifier: MIT
// The preview of a BMP file against the module itself: the file converted, downloaded into a
// module core and shown with "B" "P" gives the very dots the preview draws; a Paint-style file
// shows as it looks, a white-first one inverted.
#include "BmpFixture.h"
#include "bitmap/Converter.h"
#include "bitmap/ImageFile.h"
#include "bitmap/Picture.h"
#include "module/ModuleCore.h"
#include "module/PicturePreview.h"
#include "protocol/CommandTable.h"
#include "protocol/Decoder.h"
#include "protocol/Packet.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velix;

namespace {

// The download as the panel sends it: request, block count, "ErasE", then 256-byte blocks
// (the last filled with FF), each followed by "WritE".
QByteArray downloadOf(const QByteArray& file)
{
    const int blocks = int(file.size() / 256 + 1);
    QByteArray stream = hex("1B 56 45 77 74 76 67 6C 75 6D");
    stream += char(blocks & 0xFF);
    stream += char(blocks >> 8);
    return stream + "ErasE" + blocksOf(file, blocks);
}

// What the module's graphic layer shows after the file went through the converter, the
// download and "B" "P" 0 0 0 2.
module::Layer shownByModule(const QByteArray& bmpFile)
{
    QTemporaryDir folder;
    if (!writeFile(folder.filePath(QStringLiteral("a.bmp")), bmpFile))
        return {};
    const bitmap::Conversion conversion =
        bitmap::convertFolder(folder.path(), {QStringLiteral("a.bmp")});
    const QByteArray image =
        readFile(bitmap::imageFilePath(folder.path())).left(conversion.total + 4);
    module::ModuleCore core;
    protocol::Decoder decoder;
    const QByteArray stream =
        downloadOf(image) +
        protocol::buildPacket(protocol::command(protocol::CommandId::ShowBmp), {0, 0, 0, 2});
    for (const protocol::DecodedItem& item : decoder.feed(stream, 0))
        core.react(item, decoder.pendingBytes());
    return core.display().layer(2);
}

// A picture with edges that a lost row, a shifted column or a swapped colour would change.
QImage pattern(int width, int height)
{
    QImage dots(width, height, QImage::Format_Mono);
    dots.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            dots.setPixel(x, y, (x * x + 3 * y) % 7 < 3 ? 0 : 1);
    return dots;
}

QByteArray whiteFirst(QByteArray file)
{
    file.replace(54, 8, hex("ffffff0000000000"));
    return file;
}

// The picture as a viewer shows the file: 0 where it looks dark.
QImage looks(const QByteArray& file)
{
    return QImage::fromData(file, "BMP").convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

bool darkAt(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

} // namespace

class TestPicturePreview : public QObject
{
    Q_OBJECT
private slots:
    void previewIsWhatTheModuleShows_data();
    void previewIsWhatTheModuleShows();
    void notABmp();
};

void TestPicturePreview::previewIsWhatTheModuleShows_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("inverted"); // against what a viewer shows
    QTest::newRow("Paint, odd width") << bitmap::paintBmp(pattern(37, 21)) << false;
    QTest::newRow("Paint, full screen") << bitmap::paintBmp(pattern(320, 240)) << false;
    QTest::newRow("white first") << whiteFirst(bitmap::paintBmp(pattern(45, 9))) << true;
}

void TestPicturePreview::previewIsWhatTheModuleShows()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, inverted);
    const QImage preview = module::previewBmp(file);
    const QImage seen = looks(file);
    QCOMPARE(preview.size(), seen.size());
    const module::Layer layer = shownByModule(file);
    int mismatches = 0, darkDots = 0;
    for (int y = 0; y < preview.height(); ++y) {
        for (int x = 0; x < preview.width(); ++x) {
            const bool dark = darkAt(preview, x, y);
            darkDots += dark;
            mismatches += dark != layer.dot(x, y);
            mismatches += dark != (darkAt(seen, x, y) != inverted);
        }
    }
    QCOMPARE(mismatches, 0);
    QVERIFY(darkDots > 0);
}

// Files the converter passes over have no preview; a picture of another depth has one (the
// module draws its bytes as dots), as long as it is a BMP.
void TestPicturePreview::notABmp()
{
    QVERIFY(module::previewBmp(QByteArray("PNG....")).isNull());
    QByteArray lowOffset = bmp(8, 8);
    lowOffset.replace(10, 4, le32(20));
    QVERIFY(module::previewBmp(lowOffset).isNull());
    QByteArray pastEnd = bmp(8, 8);
    pastEnd.replace(10, 4, le32(5000));
    QVERIFY(module::previewBmp(pastEnd).isNull());
    const QImage deep = module::previewBmp(bmp(16, 4, 24));
    QCOMPARE(deep.size(), QSize(16, 4));
}

QTEST_MAIN(TestPicturePreview)
#include "test_picture_preview.moc"
