// SPDX-License-Identifier: MIT
// The traffic monitor: the lines its reader makes of what the link writes and reads (decoded
// by the command table, answers read as what was asked, one-byte writes gathered), the model
// that holds them (batches, the bound, save), and its window on the real main window.
#include "Hex.h"
#include "PanelFixture.h"
#include "app/StatusBar.h"
#include "app/TrafficLog.h"
#include "app/TrafficMonitor.h"
#include "applogic/TrafficReader.h"
#include "base/Language.h"

#include <QApplication>
#include <QClipboard>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

using velix::app::TrafficLog;
using velix::applogic::TrafficLine;
using velix::applogic::TrafficReader;
using velix::link::Direction;

Q_DECLARE_METATYPE(velix::link::Direction)

namespace {

// One step of a script of traffic.
struct Unit
{
    enum Kind { Write, WriteEach, Read, Dropped, Told, Batch } kind;
    QByteArray bytes;
    qsizetype dropped = 0;
    qint64 ms = 0;
    QString told;
};

// A script of units: ">hex" is one write, ">1 hex" a write per byte, "<hex" an answer, "!n"
// n bytes the link dropped unasked, "#text" a message the status bar told, "|" a batch taken. A
// leading "@ms" sets the time; otherwise each unit comes 1 ms after the one before.
std::vector<Unit> parse(const QStringList& script)
{
    std::vector<Unit> units;
    qint64 ms = 0;
    for (QString unit : script) {
        ++ms;
        if (unit.startsWith(u'@')) {
            const qsizetype blank = unit.indexOf(u' ');
            ms = unit.mid(1, blank - 1).toLongLong();
            unit = unit.mid(blank + 1);
        }
        const bool oneByOne = unit.startsWith(QStringLiteral(">1 "));
        const QByteArray bytes = QByteArray::fromHex(unit.mid(oneByOne ? 3 : 1).toLatin1());
        if (unit == u'|')
            units.push_back({Unit::Batch, {}, 0, ms});
        else if (unit.startsWith(u'#'))
            units.push_back({Unit::Told, {}, 0, ms, unit.mid(1)});
        else if (unit.startsWith(u'!'))
            units.push_back({Unit::Dropped, {}, unit.mid(1).toLongLong(), ms});
        else if (unit.startsWith(u'<'))
            units.push_back({Unit::Read, bytes, 0, ms});
        else
            units.push_back({oneByOne ? Unit::WriteEach : Unit::Write, bytes, 0, ms});
    }
    return units;
}

// Plays a script to a sink: the reader or the model.
template <typename Sink> void play(Sink& sink, const QStringList& script)
{
    for (const Unit& unit : parse(script)) {
        switch (unit.kind) {
        case Unit::Write:
            sink.take(Direction::Out, unit.bytes, unit.ms);
            break;
        case Unit::WriteEach:
            for (char c : unit.bytes)
                sink.take(Direction::Out, QByteArray(1, c), unit.ms);
            break;
        case Unit::Read:
            sink.take(Direction::In, unit.bytes, unit.ms);
            break;
        case Unit::Dropped:
            sink.dropped(unit.dropped, unit.ms);
            break;
        case Unit::Told:
            sink.told(unit.told, unit.ms);
            break;
        case Unit::Batch:
            sink.batch();
            break;
        }
    }
    sink.batch();
}

// The bodies of every line the reader made, in the order it made them.
struct ReaderSink
{
    TrafficReader reader;
    QStringList lines;

    void take(Direction d, const QByteArray& bytes, qint64 ms) { reader.take(d, bytes, ms); }
    void dropped(qsizetype count, qint64 ms) { reader.takeDropped(count, ms); }
    void told(const QString& text, qint64 ms) { reader.takeTold(text, ms); }
    void batch()
    {
        for (const TrafficLine& line : reader.takeLines())
            lines << line.body();
    }
};

// The model, a batch reaching it at each "|" and at the end.
struct LogSink
{
    TrafficLog& log;

    void take(Direction d, const QByteArray& bytes, qint64 ms) { log.recordAt(d, bytes, ms); }
    void dropped(qsizetype count, qint64 ms) { log.recordDroppedAt(count, ms); }
    void told(const QString& text, qint64 ms) { log.recordToldAt(text, ms); }
    void batch() { log.flush(); }
};

QStringList read(const QStringList& script)
{
    ReaderSink sink;
    play(sink, script);
    return sink.lines;
}

void play(TrafficLog& log, const QStringList& script)
{
    LogSink sink{log};
    play(sink, script);
}

QStringList bodies(const TrafficLog& log)
{
    QStringList out;
    for (int row = 0; row < log.rowCount(); ++row)
        out << log.line(row).body();
    return out;
}

QString hexText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// A download block as the panel writes it: bytes 0 to 255, one write each, then "WritE".
QStringList block()
{
    QByteArray data;
    for (int b = 0; b < 256; ++b)
        data.append(char(b));
    return {QStringLiteral(">1 ") + hexText(data), QStringLiteral(">5772697445")};
}

const QString kBlockHex =
    QStringLiteral("00 01 02 03 04 05 06 07 … FD FE FF 57 72 69 74 45 (261바이트)");

// A BMP file of 1086 bytes as far as its size field goes, then zeros.
QByteArray bmpFile()
{
    QByteArray file = hex("424d3e040000");
    file.append(1086 - file.size(), '\0');
    return file;
}

QStringList directLoadHead()
{
    return {QStringLiteral(">1b4244"), QStringLiteral(">3200320000")};
}

} // namespace

class TestTraffic : public QObject
{
    Q_OBJECT
private slots:
    void readerLines_data();
    void readerLines();
    void linesFollowTheLanguage_data() { readerLines_data(); }
    void linesFollowTheLanguage();
    void droppedBytesKeepOneLine();
    void linesHoldTheirOwnBytes_data();
    void linesHoldTheirOwnBytes();
    void lineBound();
    void timeColumns();
    void saveAll();
    void longLineShownShortSavedWhole();
    void monitorWindow();
    void messagesReachTheMonitor();
};

void TestTraffic::readerLines_data()
{
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("system command, a flag")
        << QStringList{">1b424c01"} << QStringList{"보냄  1B 42 4C 01  BL 백라이트 켬"};
    QTest::newRow("brightness is not the download request")
        << QStringList{">1b56450002"} << QStringList{"보냄  1B 56 45 00 02  VE 화면 밝기 512"};
    QTest::newRow("font command")
        << QStringList{">1b4653010100"}
        << QStringList{"보냄  1B 46 53 01 01 00  FS 글꼴 속성 굵게 1, 반전 켬, 밑줄 끔"};
    QTest::newRow("signed spacing")
        << QStringList{">1b4f46fdff0200"}
        << QStringList{"보냄  1B 4F 46 FD FF 02 00  OF 글자간격 가로 -3, 세로 2"};
    QTest::newRow("drawing with points")
        << QStringList{">1b4c491e000a002c01c800"}
        << QStringList{"보냄  1B 4C 49 1E 00 0A 00 2C 01 C8 00  LI 선 (30,10)-(300,200)"};
    QTest::newRow("image memory")
        << QStringList{">1b4250320032000200"}
        << QStringList{"보냄  1B 42 50 32 00 32 00 02 00  BP BMP 표시 (50,50) 번호 2, 레이어 0"};
    QTest::newRow("text command written as three units")
        << QStringList{">1b5052", ">c0dcc6aeb8af205a414e545249580d0a", ">00"}
        << QStringList{"보냄  1B 50 52 C0 DC C6 AE B8 AF 20 5A 41 4E 54 52 49 58 0D 0A 00  "
                       "PR 텍스트 겹쳐 표시 \"잔트릭 ZANTRIX\\r\\n\""};
    QTest::newRow("plain text and back-space")
        << QStringList{">4142", ">08"}
        << QStringList{"보냄  41 42  텍스트 \"AB\"", "보냄  08  백스페이스"};
    QTest::newRow("free space query, unsigned")
        << QStringList{">1b5246", "<e803", ">1b5246", "<ffff"}
        << QStringList{"보냄  1B 52 46  RF 버퍼 여유 묻기", "받음  E8 03  여유 공간 1000",
                       "보냄  1B 52 46  RF 버퍼 여유 묻기", "받음  FF FF  여유 공간 65535"};
    QTest::newRow("identification query")
        << QStringList{">1b4944", "<414243", "<41"}
        << QStringList{"보냄  1B 49 44  ID ID 묻기", "받음  41 42 43  ID 'B'",
                       "받음  41  묻지 않은 응답"};
    // At a slow rate a block takes over a second on the line before its answer comes; that
    // pause is no silence that ends the download.
    QTest::newRow("download")
        << QStringList{">1b5645777476676c756d", "<4b", ">0200", ">4572617345", "<4b"} + block() +
               QStringList{"@3000 <4b"} + block() + QStringList{"@5000 <4b"}
        << QStringList{"보냄  1B 56 45 77 74 76 67 6C 75 6D  다운로드 요청",
                       "받음  4B  다운로드 응답 K: 요청 받아들임",
                       "보냄  02 00 45 72 61 73 45  다운로드 지우기: 블록 2개",
                       "받음  4B  다운로드 응답 K: 블록 1/2 보낼 차례",
                       "보냄  " + kBlockHex + "  다운로드 블록 1/2",
                       "받음  4B  다운로드 응답 K: 블록 2/2 보낼 차례",
                       "보냄  " + kBlockHex +
                           "  다운로드 블록 2/2 · 다운로드 끝: 블록 2개, 512바이트",
                       "받음  4B  다운로드 응답 K: 마지막 블록까지 받음"};
    QTest::newRow("download refused")
        << QStringList{">1b5645777476676c756d", "<3f"}
        << QStringList{"보냄  1B 56 45 77 74 76 67 6C 75 6D  다운로드 요청",
                       "받음  3F  다운로드 응답 3F (K 아님): 요청 거절"};
    QTest::newRow("direct load")
        << directLoadHead() + QStringList{">1 " + hexText(bmpFile())}
        << QStringList{"보냄  1B 42 44 32 00 32 00 00  BD BMP 직접 로드 (50,50) 레이어 0",
                       "보냄  42 4D 3E 04 00 00 00 00 … 00 00 00 00 00 00 00 00 (256바이트)  "
                       "BD BMP 파일 바이트 1~256",
                       "보냄  00 00 00 00 00 00 00 00 … 00 00 00 00 00 00 00 00 (256바이트)  "
                       "BD BMP 파일 바이트 257~512",
                       "보냄  00 00 00 00 00 00 00 00 … 00 00 00 00 00 00 00 00 (256바이트)  "
                       "BD BMP 파일 바이트 513~768",
                       "보냄  00 00 00 00 00 00 00 00 … 00 00 00 00 00 00 00 00 (256바이트)  "
                       "BD BMP 파일 바이트 769~1024",
                       "보냄  00 00 00 00 00 00 00 00 … 00 00 00 00 00 00 00 00 (62바이트)  "
                       "BD BMP 파일 바이트 1025~1086 · BMP 끝 (모두 1086바이트)"};
    // The module gives the head up at once, but the panel still writes the file a byte at a
    // time: still a line per 256 bytes, not one per byte.
    QTest::newRow("direct load of no BMP")
        << directLoadHead() + QStringList{">1 " + hexText(QByteArray(300, 'x'))}
        << QStringList{"보냄  1B 42 44 32 00 32 00 00  BD BMP 직접 로드 (50,50) 레이어 0",
                       "보냄  78 78 78 78 78 78 78 78 … 78 78 78 78 78 78 78 78 (256바이트)  "
                       "BD BMP 파일 바이트 1~256 · 끝나지 않은 명령 BD 버림 (뒤따른 바이트가 "
                       "\"BM\"으로 시작하지 않음): 1B 42 44 32 00 32 00 00",
                       "보냄  78 78 78 78 78 78 78 78 … 78 78 78 78 78 78 78 78 (44바이트)  "
                       "BD BMP 파일 바이트 257~300"};
    // A device that streams unasked: a line for all its reads until something else comes.
    // The line taken already comes again with the count so far, to stand in for it.
    QTest::newRow("unasked bytes dropped")
        << QStringList{"!3072", "|", "!4096", "!5", "<41", "!7"}
        << QStringList{
               "받음  -  묻지 않은 응답 3072바이트 버림 (읽지 않은 바이트는 1024바이트까지 둠)",
               "받음  -  묻지 않은 응답 7173바이트 버림 (읽지 않은 바이트는 1024바이트까지 둠)",
               "받음  41  묻지 않은 응답",
               "받음  -  묻지 않은 응답 7바이트 버림 (읽지 않은 바이트는 1024바이트까지 둠)"};
    // What the status bar told the user is a line of its own, where it came among the bytes.
    const QString refusal = QStringLiteral("'LINE X2' 칸의 값이 범위를 벗어났습니다. 0부터 "
                                           "32767까지의 수를 넣으십시오. 보내지 않았습니다.");
    QTest::newRow("refusal between two writes")
        << QStringList{">1b424c01", "#" + refusal, ">1b424c00"}
        << QStringList{"보냄  1B 42 4C 01  BL 백라이트 켬", "알림  !  " + refusal,
                       "보냄  1B 42 4C 00  BL 백라이트 끔"};
    const QString lost = QStringLiteral("포트 /dev/ttyUSB0: 연결이 끊어졌습니다. 케이블이나 "
                                        "어댑터를 확인하십시오. 진행 중이던 통신은 멈췄습니다.");
    QTest::newRow("port lost in a direct load's file comes after its bytes")
        << directLoadHead() + QStringList{">1 " + hexText(bmpFile().left(300)), "#" + lost}
        << QStringList{"보냄  1B 42 44 32 00 32 00 00  BD BMP 직접 로드 (50,50) 레이어 0",
                       "보냄  42 4D 3E 04 00 00 00 00 … 00 00 00 00 00 00 00 00 (256바이트)  "
                       "BD BMP 파일 바이트 1~256",
                       "보냄  00 00 00 00 00 00 00 00 … 00 00 00 00 00 00 00 00 (44바이트)  "
                       "BD BMP 파일 바이트 257~300",
                       "알림  !  " + lost};
    // A command the panel left unfinished does not swallow the next one as its parameters.
    QTest::newRow("unfinished command given up after a silence")
        << QStringList{">1b4c491e00", "@2000 >1b424c01"}
        << QStringList{"보냄  1B 4C 49 1E 00  끝나지 않은 명령 LI 버림 (1초 동안 다음 바이트가 "
                       "없음): 1B 4C 49 1E 00",
                       "보냄  1B 42 4C 01  BL 백라이트 켬"};
}

void TestTraffic::readerLines()
{
    QFETCH(QStringList, units);
    QFETCH(QStringList, lines);
    QCOMPARE(read(units), lines);
}

// In the model, one line for all the reads, whether or not a batch reached the view
// meanwhile, at the time of the first; a cleared log starts counting afresh.
// Lines recorded before a language switch read after it as lines recorded after it, and
// back; a message told stays as it was told.
void TestTraffic::linesFollowTheLanguage()
{
    using velix::base::Language;
    QFETCH(QStringList, units);
    const velix::applogic::BmpTransfer transfer{velix::applogic::BmpTransfer::Kind::Load,
                                                QStringLiteral("/tmp/moon.bmp"), 50, 60, 2};
    const auto record = [&](TrafficLog& log) {
        play(log, units);
        log.recordTransferAt(transfer, 9000);
        log.flush();
    };
    QVERIFY(Language::install(QStringLiteral("ko")));
    TrafficLog recorded;
    record(recorded);
    const QStringList korean = bodies(recorded);

    QVERIFY(Language::install(QStringLiteral("en")));
    TrafficLog english;
    record(english);
    const QStringList shown = bodies(recorded);
    const QStringList expected = bodies(english);
    QVERIFY(Language::install(QStringLiteral("ko")));
    QCOMPARE(shown, expected);
    QVERIFY(shown.last().contains(QStringLiteral("direct load")));
    QVERIFY(shown.first() != korean.first());
    QCOMPARE(bodies(recorded), korean);
}

void TestTraffic::droppedBytesKeepOneLine()
{
    TrafficLog log;
    QSignalSpy changed(&log, &TrafficLog::dataChanged);
    play(log, {"@5 !3072", "|", "!4096", "!5", "<41", "!7"});
    QCOMPARE(bodies(log),
             (QStringList{
                 "받음  -  묻지 않은 응답 7173바이트 버림 (읽지 않은 바이트는 1024바이트까지 둠)",
                 "받음  41  묻지 않은 응답",
                 "받음  -  묻지 않은 응답 7바이트 버림 (읽지 않은 바이트는 1024바이트까지 둠)"}));
    QCOMPARE(log.line(0).timeMs, qint64(5));
    QCOMPARE(log.line(0).dropped, qsizetype(7173));
    QCOMPARE(changed.size(), 1);

    log.clear();
    play(log, {"@20 !4"});
    QCOMPARE(
        bodies(log),
        QStringList{"받음  -  묻지 않은 응답 4바이트 버림 (읽지 않은 바이트는 1024바이트까지 둠)"});
}

void TestTraffic::linesHoldTheirOwnBytes_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<int>("unitBytes");
    QTest::addColumn<bool>("oneByOne");

    QTest::newRow("one-byte answers") << Direction::In << 1 << false;
    QTest::newRow("two-byte answers") << Direction::In << 2 << false;
    QTest::newRow("text written whole") << Direction::Out << 300 << false;
    QTest::newRow("direct load, a byte a write") << Direction::Out << 0 << true;
}

// A read hands over its bytes in the buffer it allocated, 64 KB however few came; each line
// keeps only its own bytes, or 1,000 one-byte answers would hold 64 MB.
void TestTraffic::linesHoldTheirOwnBytes()
{
    QFETCH(Direction, direction);
    QFETCH(int, unitBytes);
    QFETCH(bool, oneByOne);
    const auto readBuffer = [](QByteArrayView bytes) {
        QByteArray buffer;
        buffer.reserve(64 * 1024);
        buffer.append(bytes);
        return buffer;
    };
    TrafficLog log;
    if (oneByOne) {
        // The head, then the file: all in one batch, as the panel writes them.
        log.recordAt(Direction::Out, hex("1b4244"), 98);
        log.recordAt(Direction::Out, hex("3200320000"), 99);
        for (char c : bmpFile())
            log.recordAt(Direction::Out, readBuffer({&c, 1}), 100);
    } else {
        for (int i = 0; i < 1000; ++i) {
            // Plain text for the module, or answers to nothing: one line each.
            log.recordAt(direction, readBuffer(QByteArray(unitBytes, 'A')), 10 * i);
        }
    }
    log.flush();
    qsizetype bytes = 0, held = 0;
    for (int row = 0; row < log.rowCount(); ++row) {
        bytes += log.line(row).bytes.size();
        held += log.line(row).bytes.capacity();
    }
    QVERIFY(log.rowCount() >= 5);
    QVERIFY2(held <= bytes + bytes / 8,
             qPrintable(QStringLiteral("%1 bytes held for %2 on %3 lines")
                            .arg(held)
                            .arg(bytes)
                            .arg(log.rowCount())));
}

// The bound holds whether the lines come in many batches or in one: the newest stay.
void TestTraffic::lineBound()
{
    const QByteArray backlight = hex("1b424c01");
    TrafficLog gradual;
    for (qint64 ms = 0; ms < TrafficLog::kMaxLines; ++ms)
        gradual.recordAt(Direction::Out, backlight, ms);
    gradual.flush();
    QCOMPARE(gradual.rowCount(), TrafficLog::kMaxLines);
    for (qint64 ms = TrafficLog::kMaxLines; ms < TrafficLog::kMaxLines + 50; ++ms)
        gradual.recordAt(Direction::Out, backlight, ms);
    gradual.flush();
    QCOMPARE(gradual.rowCount(), TrafficLog::kMaxLines);
    QCOMPARE(gradual.line(0).timeMs, qint64(50));
    QCOMPARE(gradual.line(TrafficLog::kMaxLines - 1).timeMs, qint64(TrafficLog::kMaxLines + 49));

    TrafficLog burst;
    for (qint64 ms = 0; ms < TrafficLog::kMaxLines + 50; ++ms)
        burst.recordAt(Direction::Out, backlight, ms);
    burst.flush();
    QCOMPARE(burst.rowCount(), TrafficLog::kMaxLines);
    QCOMPARE(burst.line(0).timeMs, qint64(50));
}

void TestTraffic::timeColumns()
{
    TrafficLog log;
    play(log, {"@5 >1b424c01", "@17 <55"});
    QCOMPARE(log.line(0).text(),
             QStringLiteral("        5 ms      +5  보냄  1B 42 4C 01  BL 백라이트 켬"));
    QCOMPARE(log.line(1).text(), QStringLiteral("       17 ms     +12  받음  55  묻지 않은 응답"));
    // Cleared lines are gone; the clock and the deltas go on.
    log.clear();
    play(log, {"@30 >08"});
    QCOMPARE(log.rowCount(), 1);
    QVERIFY(log.line(0).text().startsWith(QStringLiteral("       30 ms     +13  ")));
}

void TestTraffic::saveAll()
{
    TrafficLog log;
    play(log, {">1b5052", ">c0dcc6aeb8af", ">00", "<e803"});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("traffic.txt"));
    const velix::base::Result<void> saved = log.save(path);
    QVERIFY2(saved, qPrintable(saved ? QString() : saved.error()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()),
             log.line(0).text() + u'\n' + log.line(1).text() + u'\n');
    QVERIFY(log.line(0).text().contains(QStringLiteral("\"잔트릭\"")));

    const velix::base::Result<void> refused =
        log.save(dir.filePath(QStringLiteral("no/such/dir.txt")));
    QVERIFY(!refused);
    QVERIFY2(refused.error().contains(QStringLiteral("저장하지 못했습니다")),
             qPrintable(refused.error()));
}

// A 256-byte line is longer than the view shows: the view ends it with "…", save keeps
// the whole line and copy every byte.
void TestTraffic::longLineShownShortSavedWhole()
{
    TrafficLog log;
    log.recordAt(Direction::Out, QByteArray(256, '\x55'), 1);
    log.flush();
    const QString shown = log.data(log.index(0), Qt::DisplayRole).toString();
    QCOMPARE(shown.size(), qsizetype(TrafficLog::kShownColumns));
    QVERIFY(shown.endsWith(u'…'));
    QVERIFY(log.line(0).text().startsWith(shown.chopped(1)));
    QVERIFY(log.line(0).text().size() > TrafficLog::kShownColumns);
    QCOMPARE(log.line(0).hex().count(QStringLiteral("55")), qsizetype(256));
}

void TestTraffic::monitorWindow()
{
    PanelFixture f;
    auto* monitor = f.window.trafficMonitor();
    QVERIFY(!monitor->isVisible());
    // The keys reach the shortcut of the window that has the focus, as at the bench.
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QTest::keyClick(&f.window, Qt::Key_M, Qt::ControlModifier);
    QTRY_VERIFY(monitor->isVisible());
    QCOMPARE(monitor->windowTitle(), QStringLiteral("통신 모니터"));

    QCOMPARE(f.click(QStringLiteral("Command17")), hex("1b4c491e000a002c01c800"));
    TrafficLog& log = monitor->log();
    QTRY_COMPARE(log.rowCount(), 1);
    QVERIFY(log.line(0).body().endsWith(QStringLiteral("LI 선 (30,10)-(300,200)")));

    monitor->view()->selectAll();
    QTest::mouseClick(monitor->findChild<QPushButton*>(QStringLiteral("cmdTrafficCopy")),
                      Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("1B 4C 49 1E 00 0A 00 2C 01 C8 00\n"));

    // A save that fails says why, in a message that does not hold up the window.
    QTemporaryDir dir;
    monitor->setSaveChooser([&] { return dir.filePath(QStringLiteral("gone/traffic.txt")); });
    QTest::mouseClick(monitor->findChild<QPushButton*>(QStringLiteral("cmdTrafficSave")),
                      Qt::LeftButton);
    auto* notice = monitor->findChild<QMessageBox*>();
    QVERIFY(notice && notice->isVisible());
    QVERIFY(notice->text().contains(QStringLiteral("저장하지 못했습니다")));
    notice->close();

    // Paused, new lines leave the view where the reader is.
    QScrollBar* bar = monitor->view()->verticalScrollBar();
    auto more = [&](int count) {
        for (int i = 0; i < count; ++i)
            log.record(Direction::Out, hex("08"));
        log.flush();
        QApplication::processEvents();
    };
    more(200);
    QTRY_COMPARE(bar->value(), bar->maximum());
    monitor->findChild<QPushButton*>(QStringLiteral("chkTrafficPause"))->click();
    bar->setValue(0);
    more(200);
    QCOMPARE(bar->value(), 0);

    QTest::mouseClick(f.window.statusBarWidget()->monitorButton(), Qt::LeftButton);
    QVERIFY(!monitor->isVisible());
    // The keys reach the shortcut of the window that has the focus, as at the bench.
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
}

// Every refusal and error the status bar shows is a line of the monitor, in its place among
// the traffic, and is saved with it.
void TestTraffic::messagesReachTheMonitor()
{
    PanelFixture f;
    TrafficLog& log = f.window.trafficMonitor()->log();
    log.clear();
    f.setText(QStringLiteral("Text22"), QStringLiteral("40000"));
    QCOMPARE(f.click(QStringLiteral("Command17")), QByteArray());
    const QString refusal = f.window.statusBarWidget()->message();
    QVERIFY2(refusal.endsWith(QStringLiteral("보내지 않았습니다.")), qPrintable(refusal));
    f.setText(QStringLiteral("Text22"), QStringLiteral("300"));
    QCOMPARE(f.click(QStringLiteral("Command17")), hex("1b4c491e000a002c01c800"));
    f.fake->unplug();
    QTRY_VERIFY(!f.link.isOpen());
    const QString lost = f.window.statusBarWidget()->message();
    QVERIFY2(lost.contains(QStringLiteral("/dev/ttyFAKE0")), qPrintable(lost));
    log.flush();
    QCOMPARE(bodies(log),
             QStringList({"알림  !  " + refusal,
                          "보냄  1B 4C 49 1E 00 0A 00 2C 01 C8 00  LI 선 (30,10)-(300,200)",
                          "알림  !  " + lost}));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("traffic.txt"));
    QVERIFY(log.save(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(file.readAll()).contains(QStringLiteral("알림  !  ") + refusal));
}

QTEST_MAIN(TestTraffic)
#include "test_traffic.moc"
