// SPDX-License-Identifier: MIT
#include "emulator/PtyHost.h"
#include "module/ModuleCore.h"
#include "protocol/BmpTail.h"
#include "protocol/Decoder.h"
#include "protocol/ItemLog.h"

#include "protocol/ModuleText.h"
#include "protocol/Packet.h"

#include "Hex.h"
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QtTest>

#include "ItemSummary.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using velix::emulator::PtyHost;
using velix::module::ModuleCore;
using velix::protocol::DecodedItem;
using velix::protocol::Decoder;
using velix::protocol::DropReason;
using velix::protocol::ItemKind;

namespace {

// Runs each decoded item through summary() in order, so a whole decode can be checked against one
// QStringList with a single QCOMPARE.
QStringList summaries(const std::vector<DecodedItem>& items)
{
    QStringList out;
    for (const DecodedItem& item : items)
        out << summary(item);
    return out;
}

// Joins the raw bytes of every item in order; decode() compares this with the joined feeds to
// prove each byte landed in exactly one item.
QByteArray rawOf(const std::vector<DecodedItem>& items)
{
    QByteArray out;
    for (const DecodedItem& item : items)
        out += item.raw;
    return out;
}

// Gives the whole buffer to a fresh Decoder in one feed at time 0 and returns only what that feed
// yields; bytes the decoder still holds afterwards are not returned and nothing expires them.
std::vector<DecodedItem> decodeOne(QByteArrayView bytes)
{
    Decoder decoder;
    return decoder.feed(bytes, 0);
}

} // namespace

// Qt Test runs these slots in declaration order, and each slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
class TestEmulator : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void roundTripsEveryCommandOfTheTable();
    void expire_data();
    void expire();
    void overlongTextIsDroppedWhole();
    void randomGarbageNeverStallsTheDecoder();
    void answers_data();
    void answers();
    void describe_data();
    void describe();
    void everyParameterShown();
};

// Each row is a list of feeds handed to one decoder in turn, with the summaries expected from all
// of them together, so a command or character split across feeds is checked the same way as a
// whole one.
void TestEmulator::decode_data()
{
    QTest::addColumn<QByteArrayList>("feeds");
    QTest::addColumn<QStringList>("expected");

    // Keeps each row to a name, its feeds and its summaries, so the table reads one case per call.
    auto row = [](const char* name, QByteArrayList feeds, QStringList expected) {
        QTest::newRow(name) << feeds << expected;
    };
    // One command of each length in the table.
    row("3 bytes", {hex("1B 52 46")}, {"RF"});
    row("4 bytes", {hex("1B 43 4C 00")}, {"CL 0"});
    row("5 bytes, brightness", {hex("1B 56 45 2C 01")}, {"VE 300"});
    row("6 bytes", {hex("1B 50 4D 01 01 00")}, {"PM 1 1 0"});
    row("7 bytes, signed spacing", {hex("1B 4F 46 FF FF 04 00")}, {"OF -1 4"});
    row("8 bytes", {hex("1B 48 4F 0A 00 14 00 03")}, {"HO 10 20 3"});
    row("9 bytes", {hex("1B 43 49 A0 00 78 00 32 00")}, {"CI 160 120 50"});
    row("11 bytes", {hex("1B 4C 49 1E 00 0A 00 2C 01 C8 00")}, {"LI 30 10 300 200"});
    row("12 bytes", {hex("1B 42 46 00 00 00 00 3F 01 EF 00 02")}, {"BF 0 0 319 239 2"});
    row("13 bytes", {hex("1B 41 52 A0 00 78 00 32 00 00 00 5A 00")}, {"AR 160 120 50 0 90"});
    // The four parameters take eight bytes whatever they hold, so each ESC among them reads as the
    // value 27; only the ESC after them starts the next command.
    row("ESC inside parameters is a value", {hex("1B 4C 49 1B 00 1B 00 1B 00 1B 00 1B 43 4C 00")},
        {"LI 27 27 27 27", "CL 0"});
    row("command split byte by byte",
        {hex("1B"), hex("47"), hex("4C"), hex("32"), hex("00"), hex("32"), hex("00")},
        {"GL 50 50"});

    // Text commands carry code page 949 text up to a 0.
    row("PR with Hangul", {hex("1B 50 52 C7 D1 B1 DB 20 41 00")}, {"PR \"한글 A\""});
    row("DR with empty text", {hex("1B 44 52 00")}, {"DR \"\""});
    // The first feed ends on half a character; the decoder holds it until the next feed brings the
    // second byte, and only then emits the text.
    row("PR text split mid-character", {hex("1B 50 52 C7"), hex("D1 00 1B 43 4C 00")},
        {"PR \"한\"", "CL 0"});
    // An ESC before the terminating 0 drops the unfinished text command as interrupted, keeping
    // its bytes in the dropped item, and decoding restarts at that ESC.
    row("ESC where the 0 should be", {hex("1B 50 52 41 42 1B 43 4C 00")},
        {"dropped (interrupted) 1B 50 52 41 42", "CL 0"});

    // Plain text for the text layer, one item per run.
    row("default text", {hex("C0 DC C6 AE B8 AF 20 5A 41 4E 54 52 49 58 0D 0A")},
        {"text \"잔트릭 ZANTRIX\r\n\""});
    row("Hangul split across feeds", {hex("41 B0"), hex("A1 42")}, {"text \"A\"", "text \"가B\""});
    // A lead byte with no second byte before the ESC is not swallowed: it becomes U+FFFD in its
    // own text run.
    row("lead byte before ESC stands alone", {hex("B0 1B 43 4C 00")},
        {"text \"\xEF\xBF\xBD\"", "CL 0"});
    row("back-space splits runs", {hex("61 62 08 63")}, {"text \"ab\"", "BS", "text \"c\""});
    row("text around a command", {hex("61 1B 43 4C 00 62")}, {"text \"a\"", "CL 0", "text \"b\""});

    // Junk is reported and skipped; decoding finds the next command.
    row("control byte", {hex("61 01 02 62")}, {"text \"a\"", "unknown 01 02", "text \"b\""});
    // Only the unknown ESC itself is junk; the byte after it is left to be read again as text.
    row("ESC and no command letter", {hex("1B 7A 1B 43 4C 00")},
        {"unknown 1B", "text \"z\"", "CL 0"});
    row("unknown second letter", {hex("1B 42 51 1B 42 4C 01")},
        {"unknown 1B 42", "text \"Q\"", "BL 1"});
    // An ESC in the second-letter position ends the junk at two bytes and starts a command of its
    // own.
    row("ESC as the second letter", {hex("1B 42 1B 43 4C 00")}, {"unknown 1B 42", "CL 0"});
    row("ESC ESC", {hex("1B 1B 43 4C 00")}, {"unknown 1B", "CL 0"});
}

// Collects items from every feed, compares their summaries, and then requires nothing pending, so
// each row must end on a complete item.
void TestEmulator::decode()
{
    QFETCH(QByteArrayList, feeds);
    QFETCH(QStringList, expected);

    Decoder decoder;
    std::vector<DecodedItem> items;
    for (const QByteArray& feed : feeds) {
        for (DecodedItem& item : decoder.feed(feed, 0))
            items.push_back(std::move(item));
    }
    QCOMPARE(summaries(items), expected);
    QVERIFY(!decoder.hasPending());
    // Every byte shows up once, in order, in some item: nothing lost, nothing doubled.
    QCOMPARE(rawOf(items), feeds.join());
}

// Encodes every command of the table twice, once with each parameter at the low end of its range
// and once at the high end, and decodes all packets as one stream, so a command that read too many
// or too few bytes would also spoil the one after it.
void TestEmulator::roundTripsEveryCommandOfTheTable()
{
    // What the panel encodes must come back out as the same command and values.
    for (bool high : {false, true}) {
        QByteArray stream;
        QStringList expected;
        for (const velix::protocol::CommandSpec& spec : velix::protocol::commandTable()) {
            std::vector<int> values;
            for (const velix::protocol::ParamSpec& p : spec.params) {
                const velix::protocol::Range range = velix::protocol::rangeOf(p.kind);
                values.push_back(high ? range.hi : range.lo);
            }
            QByteArray packet = velix::protocol::buildPacket(spec, values);
            // The expected summary is the two command letters followed by each value in decimal,
            // in parameter order.
            QStringList line{QString::fromLatin1(spec.letters.data(), 2)};
            for (int value : values)
                line << QString::number(value);
            // Text-tail commands get two letters and their terminating 0, and the summary shows
            // the text in quotes.
            if (spec.tail == velix::protocol::Tail::ZeroTerminatedText) {
                packet += "xy" + QByteArray(1, '\0');
                line << QStringLiteral("\"xy\"");
            }
            if (spec.tail == velix::protocol::Tail::BmpFile) {
                // Six bytes of head and twenty of filler make the 26 the summary reports; the
                // filler is ESC bytes, so a decoder that stopped counting early would read them as
                // commands and the list would not match.
                packet += hex("42 4D 1A 00 00 00") + QByteArray(20, '\x1b'); // the smallest BMP
                line << QStringLiteral("bmp 26");
            }
            stream += packet;
            expected << line.join(u' ');
        }
        // The whole stream goes in one feed, so the result also shows that no command leaves bytes
        // pending for the next.
        QCOMPARE(summaries(decodeOne(stream)), expected);
    }
}

// atZero is fed at 0 ms, at600 at 600 ms when not empty, and expire() is then called at expireAt;
// an empty dropped means the pending bytes must survive that call.
void TestEmulator::expire_data()
{
    QTest::addColumn<QByteArray>("atZero");
    QTest::addColumn<QByteArray>("at600");
    QTest::addColumn<qint64>("expireAt");
    QTest::addColumn<QString>("dropped"); // empty: nothing is dropped yet

    // Together with the next row this pins the limit: the partial command fed at 0 survives
    // expire(999) and is dropped at expire(1000).
    QTest::newRow("999 ms") << hex("1B 4C 49 1E") << QByteArray() << qint64(999) << QString();
    QTest::newRow("1000 ms") << hex("1B 4C 49 1E") << QByteArray() << qint64(1000)
                             << "dropped (silence) 1B 4C 49 1E";
    QTest::newRow("lone ESC") << hex("1B") << QByteArray() << qint64(1000)
                              << "dropped (silence) 1B";
    QTest::newRow("unfinished text")
        << hex("1B 50 52 41") << QByteArray() << qint64(1000) << "dropped (silence) 1B 50 52 41";
    QTest::newRow("half a character")
        << hex("41 B0") << QByteArray() << qint64(1000) << "dropped (silence) B0";
    // A slow line keeps a command alive as long as its bytes keep coming.
    QTest::newRow("silence counts from the last byte")
        << hex("1B 4C") << hex("49 1E") << qint64(1599) << QString();
    // The last bytes came at 600 ms, so 1600 is the first time 1000 ms of silence have passed; the
    // row before, at 1599, keeps the command.
    QTest::newRow("last byte 1000 ms ago")
        << hex("1B 4C") << hex("49 1E") << qint64(1600) << "dropped (silence) 1B 4C 49 1E";
    // A direct load whose file never comes, or stops coming, lets go of the line.
    QTest::newRow("direct load, nothing after the head")
        << hex("1B 42 44 00 00 00 00 02") << QByteArray() << qint64(1000)
        << "dropped (silence) 1B 42 44 00 00 00 00 02";
    QTest::newRow("direct load, BMP cut short")
        << hex("1B 42 44 00 00 00 00 02 42 4D 3E 04 00 00 00") << hex("00 00 00 3E") << qint64(1600)
        << "dropped (silence) 1B 42 44 00 00 00 00 02 42 4D 3E 04 00 00 00 00 00 00 3E";
    QTest::newRow("download request cut short")
        << hex("1B 56 45 77 74 76") << QByteArray() << qint64(1000)
        << "dropped (silence) 1B 56 45 77 74 76";
    // Silence in the middle of a download block is reported as an aborted download with its
    // received and total blocks, not as dropped bytes.
    QTest::newRow("download, silence mid-block")
        << hex("1B 56 45 77 74 76 67 6C 75 6D 02 00 45 72 61 73 45") << hex("01 02 03")
        << qint64(1600) << "aborted (silence) 0/2";
}

// Something must be pending after the feeds; a row that expects a drop also checks that the
// decoder is then empty and decodes a fresh command normally at the same time.
void TestEmulator::expire()
{
    QFETCH(QByteArray, atZero);
    QFETCH(QByteArray, at600);
    QFETCH(qint64, expireAt);
    QFETCH(QString, dropped);

    Decoder decoder;
    decoder.feed(atZero, 0);
    if (!at600.isEmpty())
        decoder.feed(at600, 600);
    QVERIFY(decoder.hasPending());

    const std::optional<DecodedItem> item = decoder.expire(expireAt);
    if (dropped.isEmpty()) {
        QVERIFY(!item);
        QVERIFY(decoder.hasPending());
        return;
    }
    QVERIFY(item);
    QCOMPARE(summary(*item), dropped);
    QVERIFY(!decoder.hasPending());
    QCOMPARE(decoder.pendingBytes(), 0);
    QCOMPARE(summaries(decoder.feed(hex("1B 43 4C 00"), expireAt)), QStringList{"CL 0"});
}

// A text of exactly kMaxTextBytes still decodes; one byte more turns the command into a drop.
void TestEmulator::overlongTextIsDroppedWhole()
{
    Decoder decoder;
    const QByteArray head = hex("1B 50 52");
    const QByteArray longest = QByteArray(Decoder::kMaxTextBytes, 'a');
    QCOMPARE(summaries(decoder.feed(head + longest + '\0', 0)),
             QStringList{"PR \"" + QString(longest) + "\""});

    // One byte more: dropped, and the rest of it up to its 0 does not leak out as text.
    std::vector<DecodedItem> items = decoder.feed(head + longest, 0);
    // Head and the longest text without a 0 are still within the limit, so nothing comes out yet.
    QVERIFY(items.empty());
    // The first of these bytes passes the limit: one TooLong drop comes out, and the rest are
    // discarded rather than held or emitted as text.
    items = decoder.feed(QByteArray(10000, 'b'), 0);
    QCOMPARE(items.size(), 1u);
    QCOMPARE(items[0].kind, ItemKind::Dropped);
    QCOMPARE(items[0].dropReason, DropReason::TooLong);
    // While discarding, the decoder holds no more than one full text command plus its 0.
    QVERIFY(decoder.pendingBytes() <= head.size() + Decoder::kMaxTextBytes + 1);
    // The 0 in this feed ends the discarded text silently, so only the command after it and the
    // trailing text come out.
    QCOMPARE(summaries(decoder.feed(hex("62 00 1B 43 4C 00 63"), 0)),
             (QStringList{"CL 0", "text \"c\""}));
}

// Feeds about 300 KiB of random bytes in chunks of 1 to 511 bytes, with time moving on by 0 to 39
// ms a chunk, and checks that every byte is accounted for and that held bytes stay bounded.
void TestEmulator::randomGarbageNeverStallsTheDecoder()
{
    // A fixed seed makes the same stream come out on every run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    Decoder decoder;
    qint64 now = 0;
    qint64 fed = 0;
    qint64 accounted = 0;
    while (fed < 300 * 1024) {
        QByteArray chunk(random.bounded(1, 512), '\0');
        for (char& c : chunk)
            c = char(random.bounded(256));
        fed += chunk.size();
        now += random.bounded(0, 40);
        for (const DecodedItem& item : decoder.feed(chunk, now))
            accounted += item.raw.size();
        if (const auto item = decoder.expire(now))
            accounted += item->raw.size();
        // The bound is the larger of the two longest things the decoder may hold: a text command
        // with its three-byte head and its 0, or a direct load with its eight-byte head and the
        // largest BMP.
        QVERIFY(decoder.pendingBytes() <= std::max<qint64>(3 + Decoder::kMaxTextBytes + 1,
                                                           8 + velix::protocol::kMaxBmpBytes));
    }
    // Each byte fed is either in the raw of an emitted or expired item or still pending, never
    // lost or counted twice.
    QCOMPARE(accounted + decoder.pendingBytes(), fed);

    // Moving time on by the full timeout and expiring flushes whatever is still held, so the
    // command fed after it must decode on its own whatever the garbage left behind.
    now += Decoder::kUnfinishedTimeoutMs;
    decoder.expire(now);
    QCOMPARE(summaries(decoder.feed(hex("1B 49 44"), now)), QStringList{"ID"});
}

// buffered is how many bytes the module is holding and answer the reply expected, empty meaning no
// reply; the rows show the free-space reply shrinking with held bytes and an over-full buffer
// reading as no space.
void TestEmulator::answers_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<qsizetype>("buffered");
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("free space, empty buffer") << hex("1B 52 46") << qsizetype(0) << hex("00 10");
    QTest::newRow("free space less held bytes") << hex("1B 52 46") << qsizetype(5) << hex("FB 0F");
    QTest::newRow("buffer over-full reads as full")
        << hex("1B 52 46") << qsizetype(4099) << hex("00 00");
    QTest::newRow("identification") << hex("1B 49 44") << qsizetype(0) << hex("49 56 21");
    QTest::newRow("line") << hex("1B 4C 49 1E 00 0A 00 2C 01 C8 00") << qsizetype(0)
                          << QByteArray();
    // Text bytes that match a command's letters get no reply; only a decoded command is answered.
    QTest::newRow("text that spells RF") << hex("52 46") << qsizetype(0) << QByteArray();
    QTest::newRow("unknown") << hex("1B 42 51") << qsizetype(0) << QByteArray();
}

// Every item of the stream is answered with the same buffered count and the replies are joined;
// comparing hex strings makes a failure print readable bytes.
void TestEmulator::answers()
{
    QFETCH(QByteArray, stream);
    QFETCH(qsizetype, buffered);
    QFETCH(QByteArray, answer);

    ModuleCore core;
    QByteArray got;
    for (const DecodedItem& item : decodeOne(stream))
        got += core.answer(item, buffered);
    QCOMPARE(got.toHex(' '), answer.toHex(' '));
}

// Each row gives a stream and the log lines describe() must produce for its items, in order.
void TestEmulator::describe_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("line") << hex("1B 4C 49 1E 00 0A 00 2C 01 C8 00")
                          << QStringList{"LI 선 (30,10)-(300,200)"};
    QTest::newRow("text with line break") << hex("C0 DC C6 AE B8 AF 20 5A 41 4E 54 52 49 58 0D 0A")
                                          << QStringList{"텍스트 \"잔트릭 ZANTRIX\\r\\n\""};
    // Whatever the text holds, a log line stays one line and its quotes stay balanced.
    QTest::newRow("PR with tab, quote, control")
        << hex("1B 50 52 61 09 22 5C 7F 00")
        << QStringList{"PR 텍스트 겹쳐 표시 \"a\\t\\\"\\\\\\x7f\""};
    QTest::newRow("back-space and junk")
        << hex("08 1B 42 51")
        << QStringList{"백스페이스", "알 수 없는 바이트 1B 42", "텍스트 \"Q\""};
    QTest::newRow("half a character")
        << hex("41 B0 1B 43 4C 00") << QStringList{"텍스트 \"A\uFFFD\"", "CL 화면 지우기 페이지 0"};
    QTest::newRow("interrupted text")
        << hex("1B 44 52 41 1B")
        << QStringList{"끝나지 않은 명령 DR 버림 (끝의 0 대신 ESC가 옴): 1B 44 52 41"};
    // A download is a line per step and a direct load one line, never a line per byte.
    QTest::newRow("download of one block")
        << hex("1B 56 45 77 74 76 67 6C 75 6D 01 00 45 72 61 73 45") + QByteArray(256, '\0') +
               "WritE"
        << QStringList{"다운로드 요청", "다운로드 지우기: 블록 1개", "다운로드 블록 1/1",
                       "다운로드 끝: 블록 1개, 256바이트"};
    // A block count outside the range the line quotes ends the download at the erase step with a
    // refusal, and no blocks are read.
    QTest::newRow("download refused")
        << hex("1B 56 45 77 74 76 67 6C 75 6D 00 00 45 72 61 73 45")
        << QStringList{"다운로드 요청", "다운로드 중단: 블록 수 0은 받을 수 없음 (1~401)"};
    QTest::newRow("download, wrong word")
        << hex("1B 56 45 77 74 76 67 6C 75 6D 02 00 45 72 61 73 45") + QByteArray(256, 'x') +
               hex("57 72 1B 43 4C 00")
        << QStringList{"다운로드 요청", "다운로드 지우기: 블록 2개",
                       "다운로드 중단 (블록 2개 중 0개 받음): \"WritE\" 대신 다른 바이트가 옴",
                       "CL 화면 지우기 페이지 0"};
    QTest::newRow("direct load") << hex("1B 42 44 0A 00 14 00 02 42 4D 1A 00 00 00") +
                                        QByteArray(20, '\0')
                                 << QStringList{"BD BMP 직접 로드 (10,20) 레이어 2, BMP 26바이트"};
    // The stream ends right after the BMP size field and is decoded in one feed with no expire, so
    // the oversize size alone drops the direct load without waiting for silence.
    QTest::newRow("direct load, size field too large")
        << hex("1B 42 44 00 00 00 00 02 42 4D 01 00 10 00")
        << QStringList{"끝나지 않은 명령 BD 버림 (BMP 크기 1048577바이트는 받을 수 없음 "
                       "(26~1048576)): 1B 42 44 00 00 00 00 02 42 4D 01 00 10 00"};
}

// Decodes the stream in one feed and describes each item in order.
void TestEmulator::describe()
{
    QFETCH(QByteArray, stream);
    QFETCH(QStringList, lines);

    QStringList got;
    for (const DecodedItem& item : decodeOne(stream))
        got << velix::protocol::describe(item);
    QCOMPARE(got, lines);
}

// Each command's wording names every parameter: none dropped, no placeholder left over.
void TestEmulator::everyParameterShown()
{
    // Only commands without a tail are checked; flags get 1 and every other parameter 11, 12 and
    // so on by position, so each value is distinct and has two digits.
    for (const velix::protocol::CommandSpec& spec : velix::protocol::commandTable()) {
        if (spec.tail != velix::protocol::Tail::None)
            continue;
        std::vector<int> values;
        for (const velix::protocol::ParamSpec& p : spec.params)
            values.push_back(p.kind == velix::protocol::ParamKind::Flag ? 1
                                                                        : 11 + int(values.size()));
        const std::vector<DecodedItem> items =
            decodeOne(velix::protocol::buildPacket(spec, values));
        QCOMPARE(items.size(), size_t(1));
        const QString meaning = velix::protocol::describe(items.front());
        // The description must open with the two command letters, a space and the command's title
        // from the table.
        const QString head =
            QString::fromLatin1(spec.letters.data(), 2) + u' ' + QString::fromUtf8(spec.title);
        QVERIFY2(meaning.startsWith(head), qPrintable(meaning));
        QVERIFY2(!meaning.contains(u'%') && !meaning.contains(u'='), qPrintable(meaning));
        // The lookarounds match each value as a whole number, so 11 is not found inside 111 or
        // 211; values of 1 are flags and are not searched for.
        for (int v : values) {
            if (v != 1)
                QVERIFY2(meaning.contains(
                             QRegularExpression(QStringLiteral("(?<!\\d)%1(?!\\d)").arg(v))),
                         qPrintable(meaning));
        }
    }
}

// QTEST_GUILESS_MAIN supplies main() with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestEmulator)
#include "test_emulator.moc"
