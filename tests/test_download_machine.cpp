// SPDX-License-Identifier: MIT
// The download as a state machine, fed the module's answers by hand: the bytes it writes,
// in which units, its blocks and filler, its bar, and how each kind of silence ends it.
#include "Hex.h"
#include "bitmap/DownloadMachine.h"

#include <QtTest>

using namespace velix::bitmap;
using Silence = DownloadMachine::Silence;

Q_DECLARE_METATYPE(velix::bitmap::DownloadEnd)

namespace {

// An image file of `total` bytes of records and the end marker; its bytes count up so a
// block that starts at the wrong place shows.
QByteArray imageFile(int total)
{
    QByteArray file;
    for (int i = 0; i < total; ++i)
        file.append(char(i * 7 + 1));
    return file + hex("ffffffff");
}

struct Transcript
{
    QByteArray wire; // everything written, in order
    int units = 0;   // how many writes
    int answers = 0; // answers given after the erase
    std::optional<DownloadEnd> end;
};

// Runs a download to its end; the module answers `answersBeforeSilence` times (the
// acknowledge counts as the first), then falls silent in the given way. The user cancels
// while the machine waits for answer number `cancelAt`, counted from 0 like the answers.
Transcript run(DownloadMachine& m, int answersBeforeSilence, Silence silence = Silence::TimedOut,
               char acknowledge = 'K', int cancelAt = -1)
{
    Transcript t;
    DownloadStep step = m.start();
    for (int answer = 0;; ++answer) {
        if (answer == cancelAt)
            m.requestCancel();
        for (const QByteArray& unit : step.writes) {
            t.wire += unit;
            ++t.units;
        }
        if (step.end) {
            t.end = step.end;
            return t;
        }
        if (!step.awaitAnswer)
            return t;
        if (answer >= answersBeforeSilence) {
            step = m.onSilence(silence);
        } else {
            t.answers += answer > 0 ? 1 : 0;
            step = m.onAnswer(answer == 0 ? QByteArray(1, acknowledge) : hex("00"));
        }
    }
}

} // namespace

class TestDownloadMachine : public QObject
{
    Q_OBJECT
private slots:
    void onePicture();
    void blockCounts_data();
    void blockCounts();
    void endings_data();
    void endings();
    void clearsBeforeRequestAndAfterErase();
    void cancels_data();
    void cancels();
    void timeLeftFollowsTheAnswers();
};

// One 128 x 64 picture: 1032 bytes of records, an image file of 1036.
void TestDownloadMachine::onePicture()
{
    const QByteArray file = imageFile(1032);
    DownloadMachine m(file, 1032);
    QCOMPARE(m.blockCount(), 5);
    QCOMPARE(m.barMaximum(), 258);
    const Transcript t = run(m, 100);
    QCOMPARE(t.end, DownloadEnd::Done);
    QCOMPARE(t.answers, 6);
    QByteArray expected = hex("1b5645777476676c756d") + hex("0500") + "ErasE";
    for (int k = 0; k < 5; ++k) {
        QByteArray block = file.mid(k * 256, 256);
        block.append(256 - block.size(), char(0xFF));
        expected += block + "WritE";
    }
    QCOMPARE(t.wire.size(), expected.size());
    QVERIFY(t.wire == expected);
    // The request, the count, the erase, then 257 writes a block: every byte in its own.
    QCOMPARE(t.units, 3 + 5 * 257);
    QCOMPARE(m.barValue(), 257);
}

void TestDownloadMachine::blockCounts_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QByteArray>("count");
    QTest::newRow("1024, a multiple of 256") << 1024 << 5 << hex("0500");
    QTest::newRow("8, the smallest record") << 8 << 1 << hex("0100");
    QTest::newRow("102400, the limit") << 102400 << 401 << hex("9101");
    // A total the end marker would overrun: one block more, so the marker goes whole.
    QTest::newRow("254, not a multiple of 4") << 254 << 2 << hex("0200");
}

void TestDownloadMachine::blockCounts()
{
    QFETCH(int, total);
    QFETCH(int, blocks);
    QFETCH(QByteArray, count);
    const QByteArray file = imageFile(total);
    DownloadMachine m(file, total);
    QCOMPARE(m.blockCount(), blocks);
    const Transcript t = run(m, blocks + 2);
    QCOMPARE(t.end, DownloadEnd::Done);
    QCOMPARE(t.wire.mid(10, 2), count);
    QCOMPARE(t.answers, blocks + 1);
    // The last block holds the end of the file, then filler.
    const QByteArray last = t.wire.mid(t.wire.size() - 5 - 256, 256);
    const int rest = int(file.size() - (blocks - 1) * 256);
    QCOMPARE(last.left(rest), file.right(rest));
    QCOMPARE(last.mid(rest), QByteArray(256 - rest, char(0xFF)));
}

void TestDownloadMachine::endings_data()
{
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("silence");
    QTest::addColumn<char>("acknowledge");
    QTest::addColumn<DownloadEnd>("end");
    QTest::addColumn<int>("blocksSent");
    QTest::addColumn<int>("bytesWritten");

    const int t = int(Silence::TimedOut), lost = int(Silence::PortLost);
    QTest::newRow("request unanswered") << 0 << t << 'K' << DownloadEnd::NoAnswer << 0 << 10;
    QTest::newRow("port lost at the request")
        << 0 << lost << 'K' << DownloadEnd::NoAnswer << 0 << 10;
    QTest::newRow("another module") << 5 << t << 'X' << DownloadEnd::OldModule << 0 << 10;
    QTest::newRow("no answer to the erase") << 1 << t << 'K' << DownloadEnd::LineError << 0 << 17;
    QTest::newRow("silent before block 3")
        << 3 << t << 'K' << DownloadEnd::LineError << 2 << 17 + 2 * 261;
    QTest::newRow("port lost before block 3")
        << 3 << lost << 'K' << DownloadEnd::LineError << 2 << 17 + 2 * 261;
    // The answer after the last block is not examined, unless the port went away.
    QTest::newRow("last answer missing") << 6 << t << 'K' << DownloadEnd::Done << 5 << 17 + 5 * 261;
    QTest::newRow("port lost at the last answer")
        << 6 << lost << 'K' << DownloadEnd::LineError << 5 << 17 + 5 * 261;
}

void TestDownloadMachine::endings()
{
    QFETCH(int, answers);
    QFETCH(int, silence);
    QFETCH(char, acknowledge);
    QFETCH(DownloadEnd, end);
    QFETCH(int, blocksSent);
    QFETCH(int, bytesWritten);
    DownloadMachine m(imageFile(1032), 1032);
    const Transcript tr = run(m, answers, Silence(silence), acknowledge);
    QCOMPARE(tr.end, end);
    QCOMPARE(m.blocksSent(), blocksSent);
    QCOMPARE(int(tr.wire.size()), bytesWritten);
    QVERIFY(m.hasEnded());
    QCOMPARE(m.transferStarted(), bytesWritten > 10);
    // Nothing more comes out of an ended download.
    QVERIFY(m.onAnswer(hex("00")).writes.isEmpty());
}

// Before the request, what came earlier goes; after the erase, what came while the count and
// the erase were queued goes too, so a stray byte cannot pass for the erase's answer; before a
// block, what came after the last answer goes.
void TestDownloadMachine::clearsBeforeRequestAndAfterErase()
{
    DownloadMachine m(imageFile(1032), 1032);
    const DownloadStep request = m.start();
    QCOMPARE(request.clear, ClearInput::BeforeWrites);
    const DownloadStep erase = m.onAnswer("K");
    QCOMPARE(erase.clear, ClearInput::AfterWrites);
    QCOMPARE(erase.writes, (QList<QByteArray>{hex("0500"), "ErasE"}));
    const DownloadStep block = m.onAnswer(hex("00"));
    QCOMPARE(block.clear, ClearInput::BeforeWrites);
    QVERIFY(block.awaitAnswer);
}

void TestDownloadMachine::cancels_data()
{
    QTest::addColumn<int>("cancelAt");
    QTest::addColumn<int>("answers");
    QTest::addColumn<DownloadEnd>("end");
    QTest::addColumn<int>("bytesWritten");
    QTest::addColumn<int>("blocksDone");

    // A module that accepts the request waits for the block count: the count and the erase
    // still go out, so it is left waiting for a block, as after any other cancel.
    QTest::newRow("while the request waits") << 0 << 100 << DownloadEnd::Cancelled << 17 << 0;
    QTest::newRow("while the erase waits") << 1 << 100 << DownloadEnd::Cancelled << 17 << 0;
    // Block 3 goes out whole with its "WritE" and its answer is taken; block 4 never starts.
    QTest::newRow("while block 3 is under way")
        << 4 << 100 << DownloadEnd::Cancelled << 17 + 3 * 261 << 3;
    QTest::newRow("the last block already out")
        << 6 << 100 << DownloadEnd::Done << 17 + 5 * 261 << 5;
    // A module that falls silent after the cancel is a fault of the line, not a cancel.
    QTest::newRow("silence after the cancel")
        << 4 << 4 << DownloadEnd::LineError << 17 + 3 * 261 << 2;
}

void TestDownloadMachine::cancels()
{
    QFETCH(int, cancelAt);
    QFETCH(int, answers);
    QFETCH(DownloadEnd, end);
    QFETCH(int, bytesWritten);
    QFETCH(int, blocksDone);
    DownloadMachine m(imageFile(1032), 1032);
    const Transcript t = run(m, answers, Silence::TimedOut, 'K', cancelAt);
    QCOMPARE(t.end, end);
    QCOMPARE(int(t.wire.size()), bytesWritten);
    QVERIFY(t.wire.endsWith(bytesWritten > 17 ? "WritE" : bytesWritten > 10 ? "ErasE" : "um"));
    QCOMPARE(m.blocksDone(), blocksDone);
    QVERIFY(m.hasEnded());
}

// Each block not yet answered costs 256 bytes and "WritE" at ten bits a byte.
void TestDownloadMachine::timeLeftFollowsTheAnswers()
{
    DownloadMachine m(imageFile(1032), 1032);
    QCOMPARE(m.timeLeft(19200), std::chrono::milliseconds(680)); // 5 * 2610 bits, rounded up
    QCOMPARE(m.timeLeft(2400), std::chrono::milliseconds(5438));
    m.start();
    m.onAnswer("K");
    m.onAnswer(hex("00")); // the erase: block 1 goes out
    m.onAnswer(hex("00"));
    m.onAnswer(hex("00")); // blocks 1 and 2 answered
    QCOMPARE(m.blocksDone(), 2);
    QCOMPARE(m.timeLeft(19200), std::chrono::milliseconds(408));
    QCOMPARE(m.timeLeft(0), std::chrono::milliseconds(0));
}

QTEST_GUILESS_MAIN(TestDownloadMachine)
#include "test_download_machine.moc"
