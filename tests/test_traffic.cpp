// SPDX-License-Identifier: MIT
// The traffic monitor: the model that holds the reader's lines (batches, the bound, save, the
// language they read in), and its window on the real main window. The reader's own lines are
// tested without widgets in test_traffic_reader.
#include "Hex.h"
#include "PanelFixture.h"
#include "TrafficUnits.h"
#include "app/StatusBar.h"
#include "app/TrafficLog.h"
#include "app/TrafficMonitor.h"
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
using velix::link::Direction;

Q_DECLARE_METATYPE(velix::link::Direction)

namespace {

using namespace traffic;

// The model, a batch reaching it at each "|" and at the end.
struct LogSink
{
    TrafficLog& log;

    void take(Direction d, const QByteArray& bytes, qint64 ms) { log.recordAt(d, bytes, ms); }
    void dropped(qsizetype count, qint64 ms) { log.recordDroppedAt(count, ms); }
    void told(const QString& text, qint64 ms) { log.recordToldAt(text, ms); }
    void batch() { log.flush(); }
};

void play(TrafficLog& log, const QStringList& script)
{
    LogSink sink{log};
    traffic::play(sink, script);
}

QStringList bodies(const TrafficLog& log)
{
    QStringList out;
    for (int row = 0; row < log.rowCount(); ++row)
        out << log.line(row).body();
    return out;
}

} // namespace

class TestTraffic : public QObject
{
    Q_OBJECT
private slots:
    void linesFollowTheLanguage_data() { readerRows(); }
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
