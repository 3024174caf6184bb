// SPDX-License-Identifier: MIT
// The text layer: a cursor in cells of the current font that moves, wraps, scrolls and backs
// up as text arrives, and the cursor drawn for display.

#include "TextDots.h"
#include "module/Layer.h"
#include "module/TextLayer.h"

#include <QtTest>

using namespace velix::module;
using namespace textdots;

class TestTextLayer : public QObject
{
    Q_OBJECT

private slots:
    void textLayerCursorAdvancesAndWraps()
    {
        TextLayer text;
        Layer layer;
        TextStyle style = plain();
        style.proportional = true; // the text layer always sets Latin letters in fixed cells
        style.spacingX = 5;        // and keeps its grid whatever the spacing
        text.write(layer, cp949(QStringLiteral("iW한")), style);
        QCOMPARE(text.cursor(), QPoint(4, 0));
        QVERIFY(!inkBox(layer, QRect(8, 0, 8, 16)).isEmpty());
        text.write(layer, "\r\nA", style);
        QCOMPARE(text.cursor(), QPoint(1, 1));

        // A Hangul character in the last two columns fits; one in the last column moves on.
        text.moveTo(38, 2);
        text.write(layer, cp949(QStringLiteral("한")), style);
        QCOMPARE(text.cursor(), QPoint(0, 3));
        QVERIFY(!inkBox(layer, QRect(304, 32, 16, 16)).isEmpty());
        text.moveTo(39, 3);
        text.write(layer, cp949(QStringLiteral("한")), style);
        QCOMPARE(text.cursor(), QPoint(2, 4));
        QVERIFY(inkBox(layer, QRect(312, 48, 8, 16)).isEmpty());
        QVERIFY(!inkBox(layer, QRect(0, 64, 16, 16)).isEmpty());

        // Font 0 has 32 columns of 10 dots; font 8 has 13 of 24, 5 rows of 48.
        style.font = 0;
        text.moveTo(31, 0);
        text.write(layer, "Z", style);
        QCOMPARE(text.cursor(), QPoint(0, 1));
        style.font = 8;
        text.moveTo(100, 100); // past the grid: the last cell
        text.write(layer, "Z\r", style);
        QCOMPARE(text.cursor(), QPoint(0, 4));
    }

    void strayBytesTakeNoCell()
    {
        TextLayer text;
        Layer layer;
        text.write(layer, "A\xFF\x01\xB0", plain()); // ends in a lone lead byte
        QCOMPARE(text.cursor(), QPoint(1, 0));
        QCOMPARE(inkBox(layer).united(QRect(0, 0, 8, 16)), QRect(0, 0, 8, 16));
    }

    void textLayerScrollsAtTheBottom()
    {
        TextLayer text;
        Layer layer;
        text.write(layer, "top\r\n", plain());
        QVERIFY(!inkBox(layer, QRect(0, 0, kScreenWidth, 16)).isEmpty());
        text.moveTo(0, 14);
        text.write(layer, "X\r\nY", plain());
        QCOMPARE(text.cursor(), QPoint(1, 14));
        QVERIFY(inkBox(layer, QRect(0, 0, kScreenWidth, 16)).isEmpty()); // "top" scrolled away
        QVERIFY(!inkBox(layer, QRect(0, 208, 8, 16)).isEmpty());         // X now one row up
        QVERIFY(!inkBox(layer, QRect(0, 224, 8, 16)).isEmpty());         // Y on the last row
    }

    void backSpaceClearsTheCellAndStopsAtColumnZero()
    {
        TextLayer text;
        Layer layer;
        text.write(layer, "AB", plain());
        const int aDots = darkCount(layer, QRect(0, 0, 8, 16));
        QVERIFY(aDots > 0 && darkCount(layer, QRect(8, 0, 8, 16)) > 0);

        text.backSpace(layer, plain());
        QCOMPARE(text.cursor(), QPoint(1, 0));
        QCOMPARE(darkCount(layer, QRect(8, 0, 8, 16)), 0);
        QCOMPARE(darkCount(layer, QRect(0, 0, 8, 16)), aDots);
        text.backSpace(layer, plain());
        QCOMPARE(text.cursor(), QPoint(0, 0));
        QCOMPARE(darkCount(layer), 0);

        text.write(layer, "\r\nC\r", plain()); // at column 0 of row 1, below a blank row 0
        const Layer before = layer;
        text.backSpace(layer, plain());
        QCOMPARE(text.cursor(), QPoint(0, 1));
        QVERIFY(layer == before);
    }

    void cursorIsDrawnOnTheCopyOnly()
    {
        TextLayer text;
        text.moveTo(3, 2);
        Layer shown;
        text.drawCursor(shown, plain());
        QCOMPARE(darkCount(shown), 0); // hidden

        text.setCursorVisible(true);
        text.drawCursor(shown, plain());
        QCOMPARE(inkBox(shown), QRect(24, 32, 8, 16));
        QCOMPARE(darkCount(shown), 8 * 16);
        text.drawCursor(shown, plain()); // it flips the dots, so a dark cell shows it too
        QCOMPARE(darkCount(shown), 0);

        text.setCursorShape(TextLayer::CursorShape::Underline);
        text.drawCursor(shown, plain(6));
        QCOMPARE(inkBox(shown), QRect(36, 70, 12, 2));
    }
};

QTEST_MAIN(TestTextLayer)
#include "test_text_layer.moc"
