// SPDX-License-Identifier: MIT
// The module's image memory on the screen, dot for dot: the stack of rectangles with its
// logic and capacity, and pictures drawn from a download or a direct load, lying ones too.

#include "module/ImageRecords.h"
#include "module/Layer.h"
#include "module/Pictures.h"
#include "module/RectangleStack.h"

#include "BmpFixture.h"
#include "ScreenDots.h"

#include <QtTest>

using namespace velix::module;
using namespace screen_dots;

Q_DECLARE_METATYPE(Logic)

class TestScreenMemory : public QObject
{
    Q_OBJECT

private slots:
    void stackRoundTrips();
    void stackLogicAndCapacity();
    void storedPictureUpright();
    void bmpFilePalettes();
    void bmpFileRefused_data();
    void bmpFileRefused();
    void lyingPictures();
};

void TestScreenMemory::stackRoundTrips()
{
    RectangleStack stack;
    Layer layer, target;
    QVERIFY(!stack.pop(target, 0, 0, Logic::Or));
    QVERIFY(!stack.paste(target, 0, 0, Logic::Or));
    Painter(layer, Pen{}).line(0, 0, 9, 4);
    layer.set(0, 4, true);
    stack.push(layer, 9, 4, 0, 0); // corners in either order
    QCOMPARE(stack.size(), 1);
    QVERIFY(stack.paste(target, 100, 50, Logic::Or));
    QVERIFY(stack.paste(target, 300, 230, Logic::Or)); // partly off the screen
    QCOMPARE(stack.size(), 1);
    QVERIFY(stack.pop(target, 0, 0, Logic::Or));
    QCOMPARE(stack.size(), 0);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool want =
                (x < 10 && y < 5 && layer.dot(x, y)) ||
                (x >= 100 && x < 110 && y >= 50 && y < 55 && layer.dot(x - 100, y - 50)) ||
                (x >= 300 && y >= 230 && x < 310 && y < 235 && layer.dot(x - 300, y - 230));
            QCOMPARE(target.dot(x, y), want);
        }
    // Parts outside the screen come back clear; a rectangle reaching 65535 costs no more.
    layer.set(0, 0, true);
    stack.push(layer, -5, -5, 4, 4);
    Layer shifted;
    stack.pop(shifted, 10, 10, Logic::Or);
    QVERIFY(shifted.dot(15, 15) && !shifted.dot(10, 10) && !shifted.dot(14, 14));
    // Corners at the ends of the int range: the offsets stay exact.
    stack.push(layer, INT_MIN, INT_MIN, 4, 4);
    Layer far;
    QVERIFY(stack.pop(far, INT_MIN + 10, INT_MIN + 10, Logic::Or));
    QVERIFY(far.dot(10, 10) && !far.dot(9, 9));
    stack.push(layer, 0, 0, 65535, 65535);
    Layer whole;
    QVERIFY(stack.pop(whole, 0, 0, Logic::Clear));
    QVERIFY(whole == layer);
}

void TestScreenMemory::stackLogicAndCapacity()
{
    // A 20 x 20 rectangle: dark on its top half, clear below, popped across the half-dark
    // layer's middle so each logic meets both dark and clear dots under both.
    Layer source;
    Painter(source, Pen{}).fillBox(0, 0, 19, 9, Logic::Or);
    const QList<Logic> logics = {Logic::Or, Logic::And, Logic::Xor, Logic::Clear};
    for (const Logic logic : logics) {
        RectangleStack stack;
        stack.push(source, 0, 0, 19, 19);
        Layer layer = halfDark();
        const Layer before = halfDark();
        stack.pop(layer, 150, 100, logic);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                const bool inside = x >= 150 && x < 170 && y >= 100 && y < 120;
                const bool was = before.dot(x, y), src = inside && y < 110;
                const bool want = !inside               ? was
                                  : logic == Logic::Or  ? was || src
                                  : logic == Logic::And ? was && src
                                  : logic == Logic::Xor ? was != src
                                                        : src;
                QCOMPARE(layer.dot(x, y), want);
            }
    }
    // And clears under the part that lay off the screen, as under any clear dot.
    RectangleStack corner;
    corner.push(source, -10, -10, 9, 9);
    Layer dark;
    Painter(dark, Pen{}).fillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, Logic::Or);
    corner.pop(dark, 100, 100, Logic::And);
    QCOMPARE(int(darkDots(dark).size()), kScreenWidth * kScreenHeight - 400 + 100);
    QVERIFY(dark.dot(115, 115) && !dark.dot(105, 115) && !dark.dot(115, 105));
    // Beyond 64 rectangles the oldest go: the 70 pushed leave the last 64.
    RectangleStack stack;
    for (int i = 0; i < 70; ++i) {
        Layer mark;
        mark.set(i, 0, true);
        stack.push(mark, 0, 0, 99, 0);
    }
    QCOMPARE(stack.size(), 64);
    for (int i = 69; i >= 6; --i) {
        Layer out;
        QVERIFY(stack.pop(out, 0, 0, Logic::Or));
        QCOMPARE(darkDots(out), Dots({{i, 0}}));
    }
    Layer out;
    QVERIFY(!stack.pop(out, 0, 0, Logic::Or));
}

namespace {

// A picture with no symmetry, dark along its top row so upside down shows.
bool pictureDot(int x, int y)
{
    return y == 0 || (x * x + 3 * y) % 7 == 0;
}

// One-bit rows, the bottom row first unless topDown, each padded to four bytes, the leftmost
// dot in the highest bit; a bit is set where dark(x, y) == darkBit.
QByteArray pictureRows(int width, int height, bool darkBit, bool topDown = false)
{
    const int stride = (width + 31) / 32 * 4;
    QByteArray rows(stride * height, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pictureDot(x, y) == darkBit)
                rows[(topDown ? y : height - 1 - y) * stride + x / 8] |= char(0x80 >> (x % 8));
    return rows;
}

QByteArray le16(int v)
{
    return le32(quint32(v)).left(2);
}

QByteArray bmpFile(int width, int height, const char* palette, bool darkBit, bool topDown)
{
    const QByteArray pixels = pictureRows(width, height, darkBit, topDown);
    return "BM" + le32(quint32(62 + pixels.size())) + le32(0) + le32(62) + le32(40) +
           le32(quint32(width)) + le32(quint32(topDown ? -height : height)) + le16(1) + le16(1) +
           le32(0) + le32(quint32(pixels.size())) + le32(2835) + le32(2835) + le32(0) + le32(0) +
           hex(palette) + pixels;
}

// Whether the layer shows the picture at (x, y) dot for dot (inverted when asked) and
// nothing else (on a layer that was clear).
void checkPicture(const Layer& layer, int x, int y, int width, int height, bool inverted = false)
{
    for (int v = 0; v < kScreenHeight; ++v)
        for (int u = 0; u < kScreenWidth; ++u) {
            const bool inside = u >= x && u < x + width && v >= y && v < y + height;
            const bool want = inside && pictureDot(u - x, v - y) != inverted;
            if (layer.dot(u, v) != want)
                QFAIL(qPrintable(QString("the picture differs at %1,%2").arg(u).arg(v)));
        }
}

} // namespace

void TestScreenMemory::storedPictureUpright()
{
    const StoredImage image{128, 64, pictureRows(128, 64, false)}; // a 0 bit is dark
    Layer layer;
    drawStoredImage(layer, 10, 20, image, false);
    checkPicture(layer, 10, 20, 128, 64);
    Layer inverted;
    drawStoredImage(inverted, 10, 20, StoredImage{128, 64, pictureRows(128, 64, true)}, true);
    checkPicture(inverted, 10, 20, 128, 64);
    // Clear dots of the picture are cleared, not left.
    Layer under = halfDark();
    drawStoredImage(under, 0, 0, image, true);
    QCOMPARE(under.dot(0, 0), !pictureDot(0, 0));
    QCOMPARE(under.dot(1, 1), !pictureDot(1, 1));
    // Partly off the screen: its top left part where it falls.
    Layer clipped;
    drawStoredImage(clipped, 250, 200, image, false);
    QVERIFY(clipped.dot(250, 200) && clipped.dot(319, 200));
    QCOMPARE(clipped.dot(253, 201), pictureDot(3, 1));
}

// The palette's darker colour is dark, whichever index it has; rows may come top first.
void TestScreenMemory::bmpFilePalettes()
{
    for (const bool topDown : {false, true}) {
        Layer blackFirst, whiteFirst;
        QVERIFY(
            drawBmpFile(blackFirst, 30, 40, bmpFile(100, 50, "00000000ffffff00", false, topDown)));
        QVERIFY(
            drawBmpFile(whiteFirst, 30, 40, bmpFile(100, 50, "ffffff0000000000", true, topDown)));
        checkPicture(blackFirst, 30, 40, 100, 50);
        QVERIFY(whiteFirst == blackFirst);
    }
    Layer tinted; // dark blue and light yellow: the blue one is dark
    QVERIFY(drawBmpFile(tinted, 0, 0, bmpFile(33, 7, "80ffff0080000000", true, false)));
    checkPicture(tinted, 0, 0, 33, 7);
}

void TestScreenMemory::bmpFileRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    const QByteArray good = bmpFile(40, 10, "00000000ffffff00", false, false);
    auto patched = [&](int at, const QByteArray& bytes) {
        return QByteArray(good).replace(at, bytes.size(), bytes);
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("headers only") << good.left(54);
    QTest::newRow("not BM") << patched(0, "MB");
    QTest::newRow("8 bits") << patched(28, le16(8));
    QTest::newRow("compressed") << patched(30, le32(1));
    QTest::newRow("cut short") << good.chopped(1);
    QTest::newRow("width 0") << patched(18, le32(0));
    QTest::newRow("negative width") << patched(18, le32(quint32(-40)));
    QTest::newRow("height 0") << patched(22, le32(0));
    QTest::newRow("huge height") << patched(22, le32(0x7fffffff));
    QTest::newRow("lowest height") << patched(22, le32(0x80000000));
    QTest::newRow("offset past the end") << patched(10, le32(0xfffffff0));
    QTest::newRow("core header") << patched(14, le32(12));
    QTest::newRow("header past the end") << patched(14, le32(0xfffffff0));
}

// Nothing is drawn from a file that cannot be read whole.
void TestScreenMemory::bmpFileRefused()
{
    QFETCH(QByteArray, file);
    Layer layer = halfDark();
    QVERIFY(!drawBmpFile(layer, 0, 0, file));
    QVERIFY(layer == halfDark());
}

// A picture whose size does not match its bytes draws only the rows wholly present, where
// they belong, and reads nothing beyond its bytes (ASan).
void TestScreenMemory::lyingPictures()
{
    const QByteArray rows = pictureRows(128, 64, false); // 16 bytes a row
    Layer cut;
    drawStoredImage(cut, 0, 0, StoredImage{128, 64, rows.left(100)}, false); // 6 whole rows
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            QCOMPARE(cut.dot(x, y), y >= 58 && pictureDot(x, y));
    Layer tall; // claims 1000 rows: the 64 present are its bottom rows
    drawStoredImage(tall, 0, -900, StoredImage{128, 1000, rows}, false);
    for (int y = 0; y < kScreenHeight; ++y)
        QCOMPARE(tall.dot(0, y), y >= 36 && y < 100 && pictureDot(0, y - 36));
    for (const QSize size :
         {QSize(65535, 65535), QSize(-128, 64), QSize(128, -64), QSize(9000, 2)}) {
        Layer layer;
        drawStoredImage(layer, 0, 0, StoredImage{size.width(), size.height(), rows}, false);
        QVERIFY(darkDots(layer).empty());
    }
}

QTEST_GUILESS_MAIN(TestScreenMemory)
#include "test_screen_memory.moc"
