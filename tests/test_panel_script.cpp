// SPDX-License-Identifier: MIT
// Scripts in the panel: what the traffic monitor saves as a script (commands, pauses,
// answers, a download or direct load as one line), and the status bar's run of a script
// against the emulator (the same bytes again), a script with an error (nothing sent), and a
// stop in the middle (the port free at once, or once the module has given up a download).
#include "BmpFixture.h"
#include "Hex.h"
#include "PanelFixture.h"
#include "PtyWindow.h"
#include "TrafficUnits.h"
#include "app/ScriptRunner.h"
#include "app/TrafficLog.h"
#include "app/TrafficMonitor.h"
#include "applogic/TrafficScript.h"
#include "emulator/PtyHost.h"
#include "module/ModuleCore.h"
#include "panels/BmpPanel.h"
#include "panels/FolderLists.h"

#include <QElapsedTimer>
#include <QListView>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/stat.h>

using velix::app::ScriptRunner;
using velix::applogic::BmpTransfer;
using velix::applogic::TrafficLine;
using velix::applogic::TrafficReader;
using velix::bitmap::ScriptRun;
using velix::link::Direction;

Q_DECLARE_METATYPE(velix::bitmap::ScriptRun::End)

namespace {

constexpr int kGraphicTab = 2, kBmpTab = 4;
const QString kFolder = QStringLiteral("/work/s");

// Lines as the reader makes them of units: "@ms" sets the time of the unit after it (else
// 1 ms after the one before), ">hex" a write, ">1 hex" a write per byte, "<hex" an answer,
// "#text" a message told, "D path" a download starting, "L path x y layer" a direct load.
std::vector<TrafficLine> linesOf(const QStringList& units)
{
    TrafficReader reader;
    qint64 ms = 0;
    for (QString unit : units) {
        ms = traffic::timeOf(unit, ms);
        const QStringList words = unit.split(u' ');
        if (unit.startsWith(QStringLiteral(">1 "))) {
            for (char c : QByteArray::fromHex(unit.mid(3).toLatin1()))
                reader.take(Direction::Out, QByteArray(1, c), ms);
        } else if (unit.startsWith(u'>') || unit.startsWith(u'<')) {
            reader.take(unit.startsWith(u'>') ? Direction::Out : Direction::In,
                        QByteArray::fromHex(unit.mid(1).toLatin1()), ms);
        } else if (unit.startsWith(u'#')) {
            reader.takeTold(unit.mid(1), ms);
        } else if (words[0] == u'D') {
            reader.takeTransfer({BmpTransfer::Kind::Download, words[1]}, ms);
        } else {
            reader.takeTransfer({BmpTransfer::Kind::Load, words[1], words[2].toInt(),
                                 words[3].toInt(), words[4].toInt()},
                                ms);
        }
    }
    return reader.takeLines();
}

QString hexOf(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

QStringList downloadUnits()
{
    QByteArray block;
    for (int b = 0; b < 256; ++b)
        block.append(char(b));
    return {">1b5645777476676c756d", "<4b",         ">0100", ">4572617345", "<4b",
            ">1 " + hexOf(block),    ">5772697445", "<4b"};
}

QStringList directLoadUnits()
{
    return {">1b4244", ">3200320000", ">1 " + hexOf(bmp(8, 8))};
}

QString readText(const QString& path)
{
    return QString::fromUtf8(readFile(path));
}

// Everything the panel writes, in order.
struct SentBytes
{
    QByteArray bytes;
    explicit SentBytes(velix::link::SerialLink& link)
    {
        QObject::connect(&link, &velix::link::SerialLink::traffic,
                         [this](Direction d, const QByteArray& b) {
                             if (d == Direction::Out)
                                 bytes += b;
                         });
    }
};

// The emulator on a pseudo-terminal and the real window on it.
struct OnEmulator
{
    velix::module::ModuleCore core;
    velix::emulator::PtyHost host{core};
    std::unique_ptr<PtyWindow> w;
    std::unique_ptr<SentBytes> sent;

    bool start()
    {
        if (const velix::base::Result<void> started = host.start(); !started) {
            qWarning("%s", qPrintable(started.error()));
            return false;
        }
        w = std::make_unique<PtyWindow>(host.slavePath());
        sent = std::make_unique<SentBytes>(w->link);
        return w->link.isOpen();
    }
    velix::app::TrafficMonitor* monitor() const { return w->window.trafficMonitor(); }
    ScriptRunner* runner() const { return w->window.scriptRunner(); }
    // Saves every line of the monitor as a script at `path`.
    void saveAll(const QString& path)
    {
        monitor()->setScriptChooser([path] { return path; });
        monitor()->view()->clearSelection();
        monitor()->saveScript();
    }
    // Runs the script at `path` to its end; the bytes it sent.
    QByteArray runToEnd(const QString& path)
    {
        QSignalSpy finished(runner(), &ScriptRunner::finished);
        sent->bytes.clear();
        const qint64 takenBefore = host.bytesTaken();
        if (!runner()->run(path))
            return "not started: " + w->status().toUtf8();
        if (!finished.wait(20000))
            return "no end";
        if (finished.first().first().value<ScriptRun::End>() != ScriptRun::End::Done)
            return "ended: " + w->status().toUtf8();
        // The emulator took every byte the script sent.
        const qint64 expected = takenBefore + sent->bytes.size();
        if (!QTest::qWaitFor([&] { return host.bytesTaken() == expected; }, 5000))
            return "emulator took " + QByteArray::number(host.bytesTaken() - takenBefore);
        return sent->bytes;
    }
};

} // namespace

class TestPanelScript : public QObject
{
    Q_OBJECT
private slots:
    void scriptOfLines_data();
    void scriptOfLines();
    void savedAndRunAgainstEmulator();
    void transferSavedAsOneLine_data();
    void transferSavedAsOneLine();
    void errorSendsNothing_data();
    void errorSendsNothing();
    void stopDuringWait();
    void stopDuringDownloadHoldsThePort();
    void nothingSentNothingSaved();
};

void TestPanelScript::scriptOfLines_data()
{
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QStringList>("script");

    QTest::newRow("commands, an answer, pauses over 50 ms only")
        << QStringList{"@0 >1b424c01", "@50 >1b5246", "@60 <e803", "@531 >1b424c00"}
        << QStringList{"BL 1", "RF", "# 받음  E8 03  여유 공간 1000", "wait 471", "BL 0"};
    QTest::newRow("text, back-space, a text command written in three units")
        << QStringList{">4142", ">08", ">1b5052", ">c0dcc6aeb8af0d0a", ">00"}
        << QStringList{"text \"AB\"", "backspace", "PR \"잔트릭\\r\\n\""};
    QTest::newRow("bytes no line writes exactly, and the rate")
        << QStringList{">1b424c02", ">1b525303"} << QStringList{"hex 1B 42 4C 02", "RS 3"};
    // A message is no traffic: neither a line nor the start of a pause.
    QTest::newRow("messages left out")
        << QStringList{"@0 >1b424c01", "@400 #보내지 않았습니다.", "@420 >1b424c00"}
        << QStringList{"BL 1", "wait 420", "BL 0"};
    QTest::newRow("download as one line, paths relative to the script")
        << QStringList{"@0 D /work/s/pics"} + downloadUnits() + QStringList{"@900 >1b424c01"}
        << QStringList{"download \"pics\"", "wait 892", "BL 1"};
    QTest::newRow("direct load as one line")
        << QStringList{"L /work/s/pics/moon.bmp 50 50 0"} + directLoadUnits() + QStringList{"<41"}
        << QStringList{"load \"pics/moon.bmp\" 50 50 0", "# 받음  41  묻지 않은 응답"};
    QTest::newRow("a folder outside the script's stays whole")
        << QStringList{"D /elsewhere/pics"} << QStringList{"download \"/elsewhere/pics\""};
    // Without its start (the log cleared, the line not selected) a download's bytes cannot
    // be sent again as they are, without the module's handshake: they are shown, not sent.
    QTest::newRow("a download's bytes without its start")
        << downloadUnits() + QStringList{"@900 >1b424c01"}
        << QStringList{"#*", "#*", "#*", "#*", "#*", "#*", "wait 892", "BL 1"};
}

void TestPanelScript::scriptOfLines()
{
    QFETCH(QStringList, units);
    QFETCH(QStringList, script);
    const std::vector<TrafficLine> lines = linesOf(units);
    std::vector<const TrafficLine*> all;
    for (const TrafficLine& line : lines)
        all.push_back(&line);
    const velix::applogic::TrafficScript made = velix::applogic::trafficScript(all, kFolder);
    QVERIFY(made.text.endsWith(u'\n'));
    const QStringList got = made.text.chopped(1).split(u'\n');
    QCOMPARE(got.size(), script.size());
    // "#*" stands for any comment: a line as the monitor shows it.
    for (qsizetype i = 0; i < got.size(); ++i) {
        if (script[i] == QStringLiteral("#*"))
            QVERIFY2(got[i].startsWith(QStringLiteral("# ")), qPrintable(got[i]));
        else
            QCOMPARE(got[i], script[i]);
    }
}

// What the user sent by hand, saved from the monitor and run again: the same bytes reach the
// emulator, the pause is kept, and the query's answer is shown.
void TestPanelScript::savedAndRunAgainstEmulator()
{
    OnEmulator e;
    QVERIFY(e.start());
    e.w->click("Command17", kGraphicTab); // LI
    e.w->click("Command48", 1);           // RF, answered by the emulator
    QTRY_VERIFY(!e.w->link.isBusy());
    QTest::qWait(200); // the user's own pause, which the script keeps
    e.w->find<QLineEdit>("Text22")->setText(QStringLiteral("100"));
    e.w->click("Command17", kGraphicTab);
    const QByteArray byHand = e.sent->bytes;
    QCOMPARE(byHand, hex("1b4c491e000a002c01c800 1b5246 1b4c491e000a006400c800"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("again.velix"));
    e.saveAll(path);
    // The clicks themselves may be over 50 ms apart on a slow machine: only the user's
    // pause is sure to be a wait.
    const QStringList script = readText(path).split(u'\n');
    QCOMPARE(script.last(), QString());
    QStringList commands;
    for (const QString& line : script.first(script.size() - 1)) {
        if (!line.startsWith(QStringLiteral("wait ")))
            commands << line;
    }
    QCOMPARE(commands.size(), 4);
    QCOMPARE(commands[0], QStringLiteral("LI 30 10 300 200"));
    QCOMPARE(commands[1], QStringLiteral("RF"));
    QVERIFY2(commands[2].startsWith(QStringLiteral("# 받음  ")), qPrintable(commands[2]));
    QCOMPARE(commands[3], QStringLiteral("LI 30 10 100 200"));
    const QString pause = script[script.size() - 3];
    QVERIFY2(pause.startsWith(QStringLiteral("wait ")) && pause.mid(5).toInt() >= 200,
             qPrintable(pause));
    QVERIFY(e.monitor()->note().contains(QStringLiteral("명령 3줄")));

    // Only the selected lines, when some are.
    velix::app::TrafficLog& log = e.monitor()->log();
    log.flush();
    for (int row = 0; row < log.rowCount(); ++row) {
        if (log.line(row).meaning().contains(QStringLiteral("(30,10)-(100,200)")))
            e.monitor()->view()->selectionModel()->select(log.index(row),
                                                          QItemSelectionModel::Select);
    }
    const QString selected = dir.filePath(QStringLiteral("selected.velix"));
    e.monitor()->setScriptChooser([&] { return selected; });
    e.monitor()->saveScript();
    QCOMPARE(readText(selected), QStringLiteral("LI 30 10 100 200\n"));

    const int linesBefore = log.rowCount();
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(e.runToEnd(path), byHand);
    QVERIFY(clock.elapsed() >= 200);
    // The answer stays in the status bar and is a line of the monitor.
    const QString said = e.w->status();
    QVERIFY2(said.contains(QStringLiteral("마지막 답: RF ")), qPrintable(said));
    log.flush();
    // The query's line: 2, or 3 when the clicks were far enough apart to save a wait.
    const QString answeredAt =
        QStringLiteral("again.velix:%1 답: RF ").arg(script.indexOf(QStringLiteral("RF")) + 1);
    bool answerLine = false;
    for (int row = linesBefore; row < log.rowCount(); ++row)
        answerLine |= log.line(row).told && log.line(row).meaning().contains(answeredAt);
    QVERIFY2(answerLine, qPrintable(answeredAt));
}

void TestPanelScript::transferSavedAsOneLine_data()
{
    QTest::addColumn<bool>("download");
    QTest::addColumn<QString>("line");
    QTest::newRow("download") << true << "download \"pics\"";
    QTest::newRow("direct load") << false << "load \"pics/moon.bmp\" 0 0 2";
}

// The BMP tab's download or direct load is one line of the saved script; run, it sends the
// same bytes again (the download through the module's whole handshake).
void TestPanelScript::transferSavedAsOneLine()
{
    QFETCH(bool, download);
    QFETCH(QString, line);
    OnEmulator e;
    QVERIFY(e.start());
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pics")));
    const QString pics = dir.filePath(QStringLiteral("pics"));
    const QString picture = pics + QStringLiteral("/moon.bmp");
    QVERIFY(writeFile(picture, bmp(128, 64)));
    auto* panel = e.w->find<velix::panels::BmpPanel>("fraBMP");
    if (download) {
        panel->folderLists().setFolder(pics);
        e.w->click("Command38", kBmpTab);
        QTRY_VERIFY_WITH_TIMEOUT(
            e.w->label("lblStatus").endsWith(QStringLiteral("Download Done !")), 10000);
    } else {
        panel->setFileChooser([&] { return picture; });
        e.w->click("Command37", kBmpTab);
        QTRY_VERIFY_WITH_TIMEOUT(e.core.lastDirectLoad().has_value(), 10000);
    }
    QTRY_VERIFY(!e.w->link.isBusy());
    const QByteArray byHand = e.sent->bytes;

    const QString path = dir.filePath(QStringLiteral("bmp.velix"));
    e.saveAll(path);
    QCOMPARE(readText(path), line + u'\n');
    QCOMPARE(e.runToEnd(path), byHand);
    // The run records its own transfer, so its traffic saves as the same line again.
    const QString again = dir.filePath(QStringLiteral("again.velix"));
    e.monitor()->log().clear();
    QCOMPARE(e.runToEnd(path), byHand);
    e.saveAll(again);
    QCOMPARE(readText(again), line + u'\n');
}

void TestPanelScript::errorSendsNothing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("said"); // after "PATH"
    QTest::newRow("unknown command on line 3")
        << QByteArray("BL 1\n# lamp\nZZ 1\n") << ":3: 알 수 없는 명령입니다: ZZ";
    QTest::newRow("value out of range") << QByteArray("BL 1\nLI 30 10 40000 200\n")
                                        << ":2: LI의 x2: 40000은(는) 0부터 32767까지여야 합니다";
    QTest::newRow("not UTF-8, on its line")
        << QByteArray("BL 1\ntext \"\xc0\xdc\"\n") << ":2: UTF-8 글이 아닙니다";
    // The system would end the path at the NUL and load notbmp.bmp.
    QTest::newRow("NUL in a path")
        << QByteArray("BL 1\nload \"notbmp.bmp\\x00.velix\"\n") << ":2: 경로에 NUL 문자가 있습니다";
    // A pipe would hold the window until something writes to it.
    QTest::newRow("no such file") << QByteArray() << ": 파일이 없습니다.";
    QTest::newRow("a pipe") << QByteArray("FIFO")
                            << ": 일반 파일이 아닙니다 (파이프나 장치는 읽지 않습니다)";
    QTest::newRow("a load of a file that is no BMP")
        << QByteArray("BL 1\nload \"notbmp.bmp\"\n")
        << ":2: %1: BMP 파일이 아닙니다 (BM으로 시작하지 않습니다).";
    QTest::newRow("a download of a folder that is not there")
        << QByteArray("BL 1\n\ndownload \"pics\"\n") << ":3: 폴더가 아닙니다: %1";
}

// A script that cannot run whole sends nothing; the status bar names the file and the line.
void TestPanelScript::errorSendsNothing()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, said);
    PanelFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.velix"));
    if (file == "FIFO")
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (!file.isEmpty())
        QVERIFY(writeFile(path, file));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("notbmp.bmp")), QByteArray(100, 'x')));
    f.fake->writes.clear();
    ScriptRunner* runner = f.window.scriptRunner();
    runner->setFileChooser([&] { return path; });
    QTest::mouseClick(runner->runButton(), Qt::LeftButton);
    if (said.contains(QStringLiteral("%1")))
        said = said.arg(dir.filePath(said.contains(QStringLiteral("BMP")) ? "notbmp.bmp" : "pics"));
    QCOMPARE(f.window.statusBarWidget()->message(), path + said);
    QVERIFY(!runner->isRunning());
    QVERIFY(!f.link.isBusy());
    QVERIFY(f.fake->writes.isEmpty());
}

// A long pause ends at the stop, at once; the port is the user's again, and closing the
// window meanwhile asks first.
void TestPanelScript::stopDuringWait()
{
    PanelFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.velix"));
    QVERIFY(writeFile(path, "BL 1\nwait 60000\nBL 0\n"));
    ScriptRunner* runner = f.window.scriptRunner();
    QSignalSpy finished(runner, &ScriptRunner::finished);
    f.fake->writes.clear();
    QVERIFY(runner->run(path));
    QVERIFY(f.link.isBusy());
    QTRY_COMPARE(runner->lineShown(), QStringLiteral("2: wait 60000"));
    QCOMPARE(f.find<QProgressBar>("gagScript")->value(), 1);
    QCOMPARE(f.fake->written(), hex("1b424c01"));

    // Other sending input is held: a click on a panel's button sends nothing.
    f.fake->writes.clear();
    f.click(QStringLiteral("Command17"));
    QVERIFY(f.fake->writes.isEmpty());

    f.window.close();
    QMessageBox* box = openNotice();
    QVERIFY(box);
    QVERIFY(box->text().endsWith(QStringLiteral("종료하시겠습니까?")));
    box->button(QMessageBox::No)->click();
    QVERIFY(f.window.isVisible());
    QVERIFY(runner->isRunning());

    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(runner->stopButton(), Qt::LeftButton);
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(finished.first().first().value<ScriptRun::End>(), ScriptRun::End::Stopped);
    QVERIFY(!f.link.isBusy());
    QVERIFY(f.fake->writes.isEmpty());
    QCOMPARE(f.window.statusBarWidget()->message(),
             path + QStringLiteral(":2: 스크립트를 멈췄습니다."));
    QVERIFY(runner->runButton()->isVisible());
    QVERIFY(!runner->stopButton()->isVisible());
    QCOMPARE(f.click(QStringLiteral("Command17")), hex("1b4c491e000a002c01c800"));
}

// A stop during a script's download leaves the module waiting for the next block: the port is
// held until it has given the download up, the status bar shows the time left in front of why
// the script stopped, and a script run meanwhile is refused with that reason. Run again once
// the port is free, the same script downloads whole.
void TestPanelScript::stopDuringDownloadHoldsThePort()
{
    OnEmulator e;
    QVERIFY(e.start());
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pics")));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("pics/big.bmp")), bmp(320, 240)));
    const QString path = dir.filePath(QStringLiteral("show.velix"));
    QVERIFY(writeFile(path, "download \"pics\"\nCL 0\n"));
    ScriptRunner* runner = e.runner();
    QSignalSpy finished(runner, &ScriptRunner::finished);
    QVERIFY(runner->run(path));
    QTRY_VERIFY_WITH_TIMEOUT(e.core.downloadProgress().blocksWritten >= 3, 10000);
    QTest::mouseClick(runner->stopButton(), Qt::LeftButton);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<ScriptRun::End>(), ScriptRun::End::Stopped);
    const QString status = e.w->status();
    QVERIFY2(
        status.startsWith(QStringLiteral("모듈이 다운로드를 끝내기를 기다립니다… 남은 시간 ")) &&
            status.contains(path + QStringLiteral(":1: 다운로드를 취소했습니다.")),
        qPrintable(status));
    QCOMPARE(e.core.downloadProgress().state, velix::module::DownloadState::Receiving);

    const QByteArray sent = e.sent->bytes;
    QVERIFY(!runner->run(path));
    QVERIFY2(e.w->status().contains(
                 QStringLiteral("모듈이 멈춘 작업을 버릴 때까지 스크립트를 시작하지 않았습니다.")),
             qPrintable(e.w->status()));
    QTRY_VERIFY_WITH_TIMEOUT(!e.w->link.isBusy(), 5000);
    QCOMPARE(e.sent->bytes, sent);
    QCOMPARE(e.core.downloadProgress().state, velix::module::DownloadState::Aborted);

    QVERIFY(runner->run(path));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 20000);
    QCOMPARE(finished.last().first().value<ScriptRun::End>(), ScriptRun::End::Done);
    QCOMPARE(e.core.images().size(), size_t(1));
}

// Nothing sent, nothing to save: no dialog, no file, and the monitor says so.
void TestPanelScript::nothingSentNothingSaved()
{
    PanelFixture f;
    auto* monitor = f.window.trafficMonitor();
    monitor->log().clear();
    bool asked = false;
    monitor->setScriptChooser([&] {
        asked = true;
        return QString();
    });
    f.setText(QStringLiteral("Text22"), QStringLiteral("40000"));
    QCOMPARE(f.click(QStringLiteral("Command17")), QByteArray());
    monitor->saveScript();
    QVERIFY(!asked);
    QCOMPARE(monitor->note(), QStringLiteral("보낸 줄이 없어 스크립트로 저장할 것이 없습니다."));
}

QTEST_MAIN(TestPanelScript)
#include "test_panel_script.moc"
