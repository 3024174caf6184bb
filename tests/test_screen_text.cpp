// SPDX-License-Identifier: MIT
// The module's text drawn into one-bit layers: cells, styles and pen movement on the graphic
// layer. The text layer's cursor has its own tests.

#include "Hex.h"
#include "TextDots.h"
#include "module/FontCell.h"
#include "module/GlyphCache.h"
#include "module/Layer.h"
#include "module/TextWriter.h"

#include <QtTest>

#include <memory>

using namespace velix::module;
using namespace textdots;

namespace {

// A copy of the layer with each dot of `area` set to rule(x, y).
template <typename Rule> std::unique_ptr<Layer> with(const Layer& layer, QRect area, Rule rule)
{
    // The copy starts from the whole source layer, so dots outside `area` keep their old values.
    // QRect's right() and bottom() are inclusive, which is why both loops use <=; QRect(40, 40,
    // 40, 40) covers x and y 40 through 79.
    auto out = std::make_unique<Layer>(layer);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            out->set(x, y, rule(x, y));
    return out;
}

// The first dot where two layers differ, for the failure message; empty when they agree.
QByteArray firstDifference(const Layer& got, const Layer& want)
{
    // Rows are scanned top to bottom and each row left to right, so the dot reported is the first
    // in that order. Only the kScreenWidth by kScreenHeight dots are compared.
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (got.dot(x, y) != want.dot(x, y))
                return QStringLiteral("dot %1,%2 is %3").arg(x).arg(y).arg(got.dot(x, y)).toUtf8();
    // An empty array means every compared dot agreed; callers test it with isEmpty() and pass it
    // as the failure text.
    return {};
}

// A layer with one text written on it; layers are large, so they live on the heap.
struct Drawn
{
    // Each Drawn makes its own layer, so two drawings never share dots even when one starts as a
    // copy of another.
    std::unique_ptr<Layer> layer = std::make_unique<Layer>();
    QPoint end;
};

// Starts from a blank layer, or from a copy of `under` when one is given, so the caller's layer is
// never touched. The pen position that write returns becomes `end`.
Drawn draw(const TextStyle& style, QPoint at, const QByteArray& text, bool overlay = false,
           const Layer* under = nullptr)
{
    Drawn drawn;
    // Assigning through the pointer copies the dots into the layer already made, rather than
    // replacing it.
    if (under)
        *drawn.layer = *under;
    // The writer lives only for this statement, and write finishes before it, so the style
    // reference the writer holds cannot outlive `style`.
    drawn.end = TextWriter(style).write(*drawn.layer, at, text, overlay);
    return drawn;
}

} // namespace

class TestScreenText : public QObject
{
    Q_OBJECT

private slots:
    // Each font gets a Hangul row with its full cell and three Latin rows with half its width at
    // the same height. For font 8's 48 by 48 cell, the Latin rows expect 24 by 48.
    void glyphLandsInItsCell_data()
    {
        QTest::addColumn<int>("font");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("cell");
        const QList<std::pair<int, QSize>> fonts = {{0, {20, 16}}, {1, {20, 16}}, {2, {16, 16}},
                                                    {3, {16, 16}}, {4, {16, 16}}, {5, {16, 16}},
                                                    {6, {24, 24}}, {7, {24, 24}}, {8, {48, 48}}};
        for (const auto& [font, cell] : fonts) {
            const QSize half(cell.width() / 2, cell.height());
            QTest::addRow("font %d Hangul", font) << font << QStringLiteral("뷁") << cell;
            for (const char* latin : {"W", "g", "|"})
                QTest::addRow("font %d %s", font, latin) << font << QString(latin) << half;
        }
    }

    void glyphLandsInItsCell()
    {
        QFETCH(int, font);
        QFETCH(QString, text);
        QFETCH(QSize, cell);
        // Only the height is checked against fontCell, because the Latin rows carry the half
        // width.
        QCOMPARE(fontCell(font).height, cell.height());

        const QPoint at(50, 60);
        const Drawn drawn = draw(plain(font), at, cp949(text));
        const QRect ink = inkBox(*drawn.layer);
        QVERIFY2(!ink.isEmpty(), "the glyph drew nothing");
        // The ink must lie inside the cell whose top-left corner is the pen position.
        QVERIFY(QRect(at, cell).contains(ink));
        // For a 16-high cell the ink must span at least 8 rows.
        QVERIFY2(ink.height() * 2 >= cell.height(), "the glyph is far too small for its cell");
        // The bottom row is the underline's; a Hangul glyph also leaves its right column clear,
        // so emboldening loses nothing.
        QVERIFY(ink.bottom() < at.y() + cell.height() - 1);
        // Only rows whose cell is the font's full width check the right column; half-width Latin
        // rows may ink their last column.
        if (cell.width() == fontCell(font).width)
            QVERIFY(ink.right() < at.x() + cell.width() - 1);
        // The pen moves right by exactly the cell width and keeps its y.
        QCOMPARE(drawn.end, at + QPoint(cell.width(), 0));
    }

    void proportionalLatinHasItsOwnAdvance()
    {
        TextStyle style = plain();
        style.proportional = true;
        // Drawing starts at x 0, so end.x() is the letter's advance on its own.
        const int narrow = draw(style, {0, 0}, "i").end.x();
        const int wide = draw(style, {0, 0}, "W").end.x();
        QVERIFY2(narrow > 0 && narrow < wide,
                 qPrintable(QString("i %1, W %2").arg(narrow).arg(wide)));

        // The ink stays inside the advance; Hangul keeps its full cell after proportional letters.
        const QRect i = inkBox(*draw(style, {10, 10}, "i").layer);
        // The box checked starts at (10, 10) and is `narrow` wide and 16 high, so the i's ink may
        // not spill into the next letter's room.
        QVERIFY(!i.isEmpty() && QRect(10, 10, narrow, 16).contains(i));
        const Drawn mixed = draw(style, {10, 10}, cp949(QStringLiteral("iW한")));
        // The pen ends after both proportional advances plus a full 16-dot Hangul cell. If i
        // advanced 4 and W 12, it would end at 10 + 4 + 12 + 16 = 42.
        QCOMPARE(mixed.end.x(), 10 + narrow + wide + 16);
        // Ink in the 16 by 16 box after the two letters shows the Hangul glyph was drawn where the
        // proportional advances put it.
        QVERIFY(!inkBox(*mixed.layer, QRect(10 + narrow + wide, 10, 16, 16)).isEmpty());
    }

    void unknownFontDrawsAsFont4()
    {
        const QByteArray text = cp949(QStringLiteral("가A"));
        const Drawn four = draw(plain(4), {5, 5}, text);
        // Numbers above the table and one below it must each match font 4 in cell width, in every
        // dot and in the pen's end.
        for (int font : {9, 42, 255, -1}) {
            QCOMPARE(fontCell(font).width, fontCell(4).width);
            const Drawn other = draw(plain(font), {5, 5}, text);
            QVERIFY2(*other.layer == *four.layer, qPrintable(QString::number(font)));
            QCOMPARE(other.end, four.end);
        }
    }

    void overlayKeepsDotsDirectReplacesTheCell()
    {
        // A dark field larger than the cell, so the dots around it show what must stay.
        const auto dark = with(Layer{}, QRect(40, 40, 40, 40), [](int, int) { return true; });
        const QByteArray text = cp949(QStringLiteral("한"));
        const QRect cell(50, 50, 16, 16);

        // Overlaid text on an all-dark field must leave it unchanged: overlay adds dots and never
        // clears one.
        QVERIFY(*draw(plain(), cell.topLeft(), text, true, dark.get()).layer == *dark);

        const Drawn onBlank = draw(plain(), cell.topLeft(), text);
        const Drawn direct = draw(plain(), cell.topLeft(), text, false, dark.get());
        // Expected: the dark field everywhere, except inside the cell, where the dots are those of
        // the glyph drawn on a blank layer.
        const auto want = with(*dark, cell, [&](int x, int y) { return onBlank.layer->dot(x, y); });
        const QByteArray diff = firstDifference(*direct.layer, *want);
        QVERIFY2(diff.isEmpty(), diff.constData());
        // Fewer than 256 dark dots in the cell proves the direct write really cleared the dark
        // background under the glyph.
        QVERIFY(darkCount(*direct.layer, cell) < cell.width() * cell.height());
    }

    void reverseAndUnderline()
    {
        const QByteArray text = cp949(QStringLiteral("한"));
        const QRect cell(30, 30, 16, 16);
        const Drawn normal = draw(plain(), cell.topLeft(), text);
        for (bool reverse : {false, true})
            for (bool underline : {false, true}) {
                TextStyle style = plain();
                style.reverse = reverse;
                style.underline = underline;
                // A dot is inked if the plain glyph has it or, with underline, if it lies on the
                // cell's bottom row. Reverse then flips every dot of the cell through the != used
                // as exclusive or. With reverse alone, a blank dot inside the glyph's cell comes
                // out dark.
                const auto want = with(*normal.layer, cell, [&](int x, int y) {
                    const bool ink = normal.layer->dot(x, y) || (underline && y == cell.bottom());
                    return ink != reverse;
                });
                const QByteArray diff =
                    firstDifference(*draw(style, cell.topLeft(), text).layer, *want);
                QVERIFY2(diff.isEmpty(), qPrintable(QString("reverse %1 underline %2: %3")
                                                        .arg(reverse)
                                                        .arg(underline)
                                                        .arg(diff)));
            }
    }

    // Rows give a bold mode, a text and whether it should thicken: 1 thickens Hangul only, 2 Latin
    // only, 3 both, and 0 or an unknown 7 thicken nothing.
    void boldDarkensTheDotToTheRight_data()
    {
        QTest::addColumn<int>("bold");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("thicker");
        const QString hangul = QStringLiteral("한");
        const QString latin = QStringLiteral("H");
        QTest::newRow("off, Hangul") << 0 << hangul << false;
        QTest::newRow("Hangul only, Hangul") << 1 << hangul << true;
        QTest::newRow("Hangul only, Latin") << 1 << latin << false;
        QTest::newRow("Latin only, Hangul") << 2 << hangul << false;
        QTest::newRow("Latin only, Latin") << 2 << latin << true;
        QTest::newRow("both, Hangul") << 3 << hangul << true;
        QTest::newRow("both, Latin") << 3 << latin << true;
        QTest::newRow("unknown mode is off") << 7 << hangul << false;
    }

    void boldDarkensTheDotToTheRight()
    {
        QFETCH(int, bold);
        QFETCH(QString, text);
        QFETCH(bool, thicker);
        const QPoint at(100, 100);
        const Drawn normal = draw(plain(), at, cp949(text));
        TextStyle style = plain();
        style.bold = bold;
        const Drawn drawn = draw(style, at, cp949(text));
        // Bold must not change the pen's advance.
        QCOMPARE(drawn.end, normal.end);

        // The cell runs from `at` to one column before the pen's end and 16 rows down; for Hangul
        // at (100, 100) that is x and y 100 through 115.
        const QRect cell(at, QPoint(normal.end.x() - 1, at.y() + 15));
        const Layer& n = *normal.layer;
        const auto want = with(n, cell, [&](int x, int y) {
            // When thickened, a dot is dark if it was dark already or the dot to its left in the
            // same cell was. The leftmost column takes nothing from outside the cell.
            return n.dot(x, y) || (thicker && x > cell.left() && n.dot(x - 1, y));
        });
        const QByteArray diff = firstDifference(*drawn.layer, *want);
        QVERIFY2(diff.isEmpty(), diff.constData());
        // Comparing counts also proves that the thickened rows really add dots, so a glyph that
        // drew nothing could not pass.
        QCOMPARE(darkCount(*drawn.layer) > darkCount(n), thicker);
    }

    // The advance is 16 plus the spacing, but never less than 1. So +3 gives 19, and -128 gives 1
    // rather than -112.
    void spacingX_data()
    {
        QTest::addColumn<int>("spacing");
        QTest::addColumn<int>("advance");
        QTest::newRow("-1") << -1 << 15;
        QTest::newRow("0") << 0 << 16;
        QTest::newRow("+3") << 3 << 19;
        QTest::newRow("-128 never moves back") << -128 << 1;
    }

    void spacingX()
    {
        QFETCH(int, spacing);
        QFETCH(int, advance);
        TextStyle style = plain();
        style.spacingX = spacing;
        const QPoint at(60, 20);
        // Overlaid, two characters are exactly the union of each drawn at its own place.
        const Drawn both = draw(style, at, cp949(QStringLiteral("한글")), true);
        // Two characters move the pen 2 * advance; with +3 it goes from x 60 to 98.
        QCOMPARE(both.end, at + QPoint(2 * advance, 0));
        const Drawn first = draw(style, at, cp949(QStringLiteral("한")), true);
        const Drawn want = draw(style, at + QPoint(advance, 0), cp949(QStringLiteral("글")), true,
                                first.layer.get());
        // Equality shows the second glyph sits exactly one advance after the first.
        QVERIFY(*both.layer == *want.layer);
    }

    void carriageReturnAndLineFeed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("end");
        QTest::addColumn<QPoint>("lastCell"); // where the last character was drawn
        // From (30, 40) in font 4 with 4 dots between lines: one line is 20 dots.
        QTest::newRow("CR LF") << QString("AB\r\nC") << QPoint(38, 60) << QPoint(30, 60);
        // After "AB" at x 30 the pen is at 46. LF alone moves down one 20-dot line and keeps that
        // x, so C is drawn at (46, 60) and ends at 54.
        QTest::newRow("LF keeps x") << QString("AB\nC") << QPoint(54, 60) << QPoint(46, 60);
        QTest::newRow("CR alone") << QString("AB\rC") << QPoint(38, 40) << QPoint(30, 40);
        // Two CR LF pairs move down two lines, from 40 to 80. The 16-wide 가 then starts at x 30
        // and ends at 46.
        QTest::newRow("two lines down")
            << QStringLiteral("한\r\n\r\n가") << QPoint(46, 80) << QPoint(30, 80);
    }

    void carriageReturnAndLineFeed()
    {
        QFETCH(QString, text);
        QFETCH(QPoint, end);
        QFETCH(QPoint, lastCell);
        TextStyle style = plain();
        style.spacingY = 4;
        const Drawn drawn = draw(style, {30, 40}, cp949(text));
        QCOMPARE(drawn.end, end);
        // `last` is the final character's cell: 16 rows from lastCell, up to one column before the
        // pen's end.
        const QRect last(lastCell, QPoint(end.x() - 1, lastCell.y() + 15));
        QVERIFY(!inkBox(*drawn.layer, last).isEmpty());
        // The 4 rows just above the last character's row must be blank, so the gap between lines
        // is never inked.
        QVERIFY(inkBox(*drawn.layer, QRect(0, lastCell.y() - 4, kScreenWidth, 4)).isEmpty());
    }

    void textAtTheEdgeOrFarOffScreenIsSafe()
    {
        // Far off screen: nothing drawn, the pen still moves, and many lines cannot overflow.
        TextStyle style = plain(8);
        // With a 32767-dot gap and 100000 line breaks, the pen's y grows far past any 16-bit
        // value. A y that still ends below the start shows the position did not wrap.
        style.spacingY = 32767;
        const QByteArray text = (cp949(QStringLiteral("한글 ABC")) + "\r\n").repeated(100000);
        for (const QPoint at : {QPoint(32767, 32767), QPoint(320, 0), QPoint(0, 240)}) {
            const Drawn drawn = draw(style, at, text);
            QCOMPARE(darkCount(*drawn.layer), 0);
            // Each repeated text ends with CR LF, so the pen's x returns to where it began.
            QCOMPARE(drawn.end.x(), at.x());
            QVERIFY(drawn.end.y() > at.y());
        }
        // 1000 W's of 8 dots each move the pen 8000 past x 32767, so x also keeps counting without
        // wrapping.
        QCOMPARE(draw(plain(), {32767, 0}, QByteArray(1000, 'W')).end, QPoint(32767 + 8000, 0));

        // At the edges only the part on the screen is drawn.
        const QByteArray aHan = cp949(QStringLiteral("A한"));
        // From (-8, -4) the 8-wide A lies wholly off the left edge, and 한 starts at x 0 with its
        // top 4 rows cut. The result must equal 한 alone drawn at (0, -4).
        const Drawn clipped = draw(plain(), {-8, -4}, aHan);
        QVERIFY(*clipped.layer == *draw(plain(), {0, -4}, cp949(QStringLiteral("한"))).layer);
        const QPoint corner(kScreenWidth - 4, kScreenHeight - 3);
        // Past the right and bottom edges, the pen still advances 8 for A plus 16 for 한.
        QCOMPARE(draw(plain(), corner, aHan).end, corner + QPoint(24, 0));
    }

    void strayBytesDrawNothing()
    {
        const Drawn a = draw(plain(), {10, 10}, "A");
        // A lone lead byte at the end, and single bytes that are no character of the code page.
        for (const char* raw : {"41b0", "ff41", "804101"}) {
            const Drawn drawn = draw(plain(), {10, 10}, hex(raw));
            QVERIFY2(*drawn.layer == *a.layer, raw);
            QCOMPARE(drawn.end, a.end);
        }
    }

    void cacheStaysBoundedAndRendersAgain()
    {
        const QByteArray first = cp949(QStringLiteral("가"));
        // The reference glyph is drawn before the cache is filled.
        const Drawn before = draw(plain(), {0, 0}, first);
        Layer scratch;
        // The style is a named local because the writer keeps a reference to it; a temporary would
        // be gone before the writes.
        const TextStyle style = plain(); // the writer keeps a reference to it
        const TextWriter writer(style);
        // Writes kCapacity + 200 syllables, starting just after 가 (U+AC00). Each one differs from
        // the reference glyph, which forces the cache past its capacity.
        for (char16_t c = 0xAC01; c < 0xAC01 + GlyphCache::kCapacity + 200; ++c)
            writer.write(scratch, {0, 0}, cp949(QString(QChar(c))), false);
        QVERIFY(GlyphCache::instance().size() <= GlyphCache::kCapacity);
        // Drawing the first syllable after the churn must give the same dots it gave before.
        QVERIFY(*draw(plain(), {0, 0}, first).layer == *before.layer);
    }
};

QTEST_MAIN(TestScreenText)
#include "test_screen_text.moc"
