// SPDX-License-Identifier: MIT
// The screen editor's drawing without its window: the same PNG as velix render for a script,
// the first line that does not read named in velix's words with the screen drawn up to the
// line before it, the dots of the line under the cursor, and drawings in a worker that never
// show an older text over a newer one.
#include "BmpFixture.h"
#include "VelixRun.h"
#include "applogic/PreviewQueue.h"
#include "applogic/ScriptPreview.h"
#include "module/ScreenPng.h"

#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using velix::applogic::drawPreview;
using velix::applogic::PreviewQueue;
using velix::applogic::PreviewRequest;
using velix::applogic::ScriptPreview;

namespace {

bool put(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    return QDir().mkpath(QFileInfo(path).path()) && writeFile(path, bytes);
}

PreviewRequest requestIn(const QTemporaryDir& dir, const QString& text, int markLine = 0)
{
    return {text, dir.path(), QStringLiteral("s.velix"), markLine};
}

QRect markedArea(const QImage& marks)
{
    QRect area;
    for (int y = 0; y < marks.height(); ++y)
        for (int x = 0; x < marks.width(); ++x)
            if (marks.pixelColor(x, y).value() == 255)
                area |= QRect(x, y, 1, 1);
    return area;
}

} // namespace

class TestScriptPreview : public QObject
{
    Q_OBJECT
private slots:
    void sameAsRender_data();
    void sameAsRender();
    void firstErrorStopsTheDrawing_data();
    void firstErrorStopsTheDrawing();
    void errorNamesTheFileAsItIs();
    void marksTheLineUnderTheCursor_data();
    void marksTheLineUnderTheCursor();
    void staleDrawingNeverShown();
};

void TestScriptPreview::sameAsRender_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::newRow("figures and text")
        << QByteArray("CL 0\nBX 0 0 319 239\nCF 160 120 40\nLS 1\nLI 0 0 319 239\n"
                      "GL 10 10\nPR \"화면 편집기 Ok\"\nDS 3 1\nEL 200 60 50 20\n");
    QTest::newRow("download shown and loaded picture")
        << QByteArray("CL 0\ndownload \"pics\"\nBP 0 0 1 2\nload \"pic.bmp\" 100 120 2\n");
}

// The PNG the editor exports is velix render's, byte for byte; drawing it writes nothing
// (the download's folder gets no image file).
void TestScriptPreview::sameAsRender()
{
    QFETCH(QByteArray, script);
    QTemporaryDir dir;
    QVERIFY(put(dir, QStringLiteral("pics/a.bmp"), bmp(32, 16)));
    QVERIFY(put(dir, QStringLiteral("pic.bmp"), bmp(48, 24)));
    QVERIFY(put(dir, QStringLiteral("s.velix"), script));
    const QStringList before = QDir(dir.filePath("pics")).entryList(QDir::Files);

    const ScriptPreview preview = drawPreview(requestIn(dir, QString::fromUtf8(script)));
    QVERIFY2(preview.error.isEmpty(), qPrintable(preview.error));
    QCOMPARE(QDir(dir.filePath("pics")).entryList(QDir::Files), before);

    const Run render = runVelix({QStringLiteral("render"), QStringLiteral("-o"),
                                 QStringLiteral("out.png"), QStringLiteral("s.velix")},
                                dir.path());
    QVERIFY2(render.exitCode == 0, qPrintable(render.err));
    const auto png = velix::module::screenPng(preview.screen);
    QVERIFY(png.ok());
    QCOMPARE(*png, readFile(dir.filePath("out.png")));
}

void TestScriptPreview::firstErrorStopsTheDrawing_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("line");
    // Which velix command names the fault: send refuses it before the port, render while it
    // draws (a folder without pictures is a folder until it is converted).
    QTest::addColumn<QString>("velix");
    const QByteArray start = "BX 0 0 50 50\nCI 100 100 20\n";
    QTest::newRow("unknown command") << start + "ZZ 1\nLI 0 0 9 9\n" << 3 << "send";
    QTest::newRow("value out of range") << start + "# note\nCL 300\n" << 4 << "send";
    QTest::newRow("text not closed") << start + "PR \"open\nBX 1 1 2 2\n" << 3 << "send";
    QTest::newRow("missing load file") << start + "load \"none.bmp\"\n" << 3 << "send";
    QTest::newRow("folder without pictures") << start + "download \"empty\"\nCL 0\n"
                                             << 3 << "render";
    QTest::newRow("first line") << QByteArray("LI 1 2\n") + start << 1 << "send";
}

// The mark names the line and says what velix says of it; the screen is the script up to the
// line before it, and nothing after it is drawn.
void TestScriptPreview::firstErrorStopsTheDrawing()
{
    QFETCH(QByteArray, script);
    QFETCH(int, line);
    QFETCH(QString, velix);
    QTemporaryDir dir;
    QVERIFY(put(dir, QStringLiteral("empty/notes.txt"), "no pictures\n"));
    QVERIFY(put(dir, QStringLiteral("s.velix"), script));
    const QString text = QString::fromUtf8(script);

    const ScriptPreview preview = drawPreview(requestIn(dir, text));
    QCOMPARE(preview.errorLine, line);
    const QStringList arguments = velix == u"send" ? QStringList{velix, QStringLiteral("--dry-run"),
                                                                 QStringLiteral("s.velix")}
                                                   : QStringList{velix, QStringLiteral("s.velix")};
    const Run run = runVelix(arguments, dir.path());
    QVERIFY(run.exitCode != 0);
    QCOMPARE(preview.error, run.err.trimmed());

    const QString before = text.split(u'\n').mid(0, line - 1).join(u'\n');
    const ScriptPreview upTo = drawPreview(requestIn(dir, before));
    QVERIFY(upTo.error.isEmpty());
    QCOMPARE(preview.screen, upTo.screen);
}

// A file's name is put into the message as it stands, even one that looks like a place for
// the line or the message.
void TestScriptPreview::errorNamesTheFileAsItIs()
{
    const ScriptPreview preview = drawPreview(
        {QStringLiteral("CL 0\nZZ\n"), QDir::tempPath(), QStringLiteral("100%1 %3.velix"), 0});
    QVERIFY2(preview.error.startsWith(QStringLiteral("100%1 %3.velix:2: ")),
             qPrintable(preview.error));
}

void TestScriptPreview::marksTheLineUnderTheCursor_data()
{
    QTest::addColumn<int>("markLine");
    QTest::addColumn<QRect>("area");
    QTest::newRow("line") << 2 << QRect(0, 0, 10, 1);
    QTest::newRow("box") << 3 << QRect(20, 30, 11, 6);
    QTest::newRow("clear of a blank screen") << 1 << QRect();
    QTest::newRow("comment") << 4 << QRect();
    QTest::newRow("after the error") << 6 << QRect();
}

// The dots the line under the cursor changed, whatever command it is; none for a line that
// draws nothing or is not drawn.
void TestScriptPreview::marksTheLineUnderTheCursor()
{
    QFETCH(int, markLine);
    QFETCH(QRect, area);
    QTemporaryDir dir;
    const QString text = QStringLiteral("CL 0\nLI 0 0 9 0\nBX 20 30 30 35\n# a note\nXX\nPS 5 5\n");
    const ScriptPreview preview = drawPreview(requestIn(dir, text, markLine));
    QCOMPARE(preview.errorLine, 5);
    QCOMPARE(preview.marks.isNull(), area.isNull());
    if (!area.isNull())
        QCOMPARE(markedArea(preview.marks), area);
}

// Many texts asked for at typing speed: the drawings shown come in the order asked, the last
// shown is the last text, and nothing older arrives after it.
void TestScriptPreview::staleDrawingNeverShown()
{
    QTemporaryDir dir;
    PreviewQueue queue;
    QList<quint64> shown;
    ScriptPreview last;
    connect(&queue, &PreviewQueue::drawn, this, [&](const ScriptPreview& preview, quint64 number) {
        shown << number;
        last = preview;
    });
    QString text;
    quint64 asked = 0;
    for (int i = 0; i < 40; ++i) {
        text += QStringLiteral("LI 0 %1 319 %1\n").arg(i * 5);
        asked = queue.request(requestIn(dir, text));
    }
    QTRY_VERIFY(queue.idle());
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.back(), asked);
    QCOMPARE(queue.shown(), asked);
    for (qsizetype i = 1; i < shown.size(); ++i)
        QVERIFY(shown[i] > shown[i - 1]);
    QCOMPARE(last.screen, drawPreview(requestIn(dir, text)).screen);
    // Asked while the queue stands idle, a text is drawn at once and shown.
    const quint64 again = queue.request(requestIn(dir, QStringLiteral("CL 0\n")));
    QTRY_COMPARE(queue.shown(), again);
}

QTEST_MAIN(TestScriptPreview)
#include "test_script_preview.moc"
