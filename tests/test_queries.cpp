// SPDX-License-Identifier: MIT
// The two queries of the panels on real pseudo-terminals: "Read Buffer Free" and "GetID",
// answered by the emulator or by the test speaking as the module.
#include "Hex.h"
#include "PtyPair.h"
#include "PtyWindow.h"
#include "WhyNot.h"
#include "emulator/PtyHost.h"
#include "module/ModuleCore.h"

namespace {

using Window = PtyWindow;

constexpr int kFontTab = 0, kSystemTab = 1;

} // namespace

class TestQueries : public QObject
{
    Q_OBJECT
private slots:
    void emulatorAnswersBothQueries();
    void bufferAnswers_data();
    void bufferAnswers();
    void silenceKeepsNumber();
    void identificationTimesOut();
    void secondRequestEndsQuietly();
};

void TestQueries::emulatorAnswersBothQueries()
{
    velix::module::ModuleCore core;
    velix::emulator::PtyHost host(core);
    const velix::base::Result<void> started = host.start();
    QVERIFY2(started, qPrintable(whyNot(started)));
    Window w(host.slavePath());
    w.click("Command48", kSystemTab);
    QTRY_COMPARE(w.label("Label56"), QStringLiteral(" 4096"));
    w.click("Command47", kFontTab);
    QTRY_COMPARE(w.label("Label55"), QStringLiteral("V"));
}

void TestQueries::bufferAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1000") << hex("e803") << " 1000";
    QTest::newRow("65535, unsigned") << hex("ffff") << " 65535";
    QTest::newRow("third byte ignored") << hex("10007f") << " 16";
}

// A stray byte from before the query is cleared away and never read as the answer.
void TestQueries::bufferAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, shown);
    PtyPair module;
    Window w(module.slavePath());
    module.send(hex("55"));
    QTest::qWait(50);
    w.click("Command48", kSystemTab);
    QTRY_COMPARE(module.received(), hex("1b5246"));
    module.send(answer);
    QTRY_COMPARE(w.label("Label56"), shown);
}

void TestQueries::silenceKeepsNumber()
{
    PtyPair module;
    Window w(module.slavePath());
    w.click("Command48", kSystemTab);
    QTRY_COMPARE(module.received(), hex("1b5246"));
    module.send(hex("e803"));
    QTRY_COMPARE(w.label("Label56"), QStringLiteral(" 1000"));

    w.click("Command48", kSystemTab);
    QTRY_COMPARE(module.received(), hex("1b5246"
                                        "1b5246"));
    module.send(hex("07")); // one byte of two, then nothing
    QTRY_VERIFY(w.status().contains(QStringLiteral("답하지 않았습니다")));
    QCOMPARE(w.label("Label56"), QStringLiteral(" 1000"));
}

void TestQueries::identificationTimesOut()
{
    PtyPair module;
    Window w(module.slavePath());
    w.click("Command47", kFontTab);
    module.send(hex("414243"));
    QTRY_COMPARE(w.label("Label55"), QStringLiteral("B"));
    // Two bytes are not an answer: the query gives up, empties the label and says so.
    w.click("Command47", kFontTab);
    module.send(hex("4142"));
    QTRY_VERIFY(w.status().contains(QStringLiteral("ID")));
    QCOMPARE(w.label("Label55"), QString());
}

// During the wait the window takes clicks: a second request goes out at once, other
// buttons send too, and the one answer satisfies the first wait; the second ends without
// a word and leaves the label alone.
void TestQueries::secondRequestEndsQuietly()
{
    PtyPair module;
    Window w(module.slavePath());
    w.click("Command47", kFontTab);
    w.click("Command12", kFontTab);
    w.click("Command47", kFontTab);
    QTRY_COMPARE(module.received(), hex("1b4944"
                                        "08"
                                        "1b4944"));
    module.send(hex("49b0a121")); // an answer of four bytes: all taken, the second shown
    QTRY_VERIFY(!w.label("Label55").isEmpty());
    QCOMPARE(w.label("Label55"), QString(QChar(0xFFFD)));
    QTest::qWait(int(kTestReplyWait.count()) + 200); // past the second wait's bound
    QVERIFY2(!w.status().contains(QStringLiteral("ID")), qPrintable(w.status()));
    QVERIFY(!w.label("Label55").isEmpty());
}

QTEST_MAIN(TestQueries)
#include "test_queries.moc"
