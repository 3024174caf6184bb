// SPDX-License-Identifier: MIT
// A checked script run on the link, against a recording port: what a stop, a lost port and
// the rate command do to the items still to come; and a download stopped, then started again,
// against the paced emulator.
#include "bitmap/ScriptRun.h"
#include "emulator/PtyHost.h"
#include "link/QtSerialDevice.h"
#include "link/SerialLink.h"
#include "module/ModuleCore.h"
#include "protocol/BaudRates.h"
#include "protocol/DownloadWords.h"
#include "protocol/Script.h"

#include "BmpFixture.h"
#include "FakePortDevice.h"
#include "Hex.h"
#include "WhyNot.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using velix::bitmap::ScriptRun;
using velix::link::SerialLink;

Q_DECLARE_METATYPE(ScriptRun::End)

namespace {

std::vector<velix::protocol::ScriptItem> itemsOf(const QString& text)
{
    velix::protocol::Script script = velix::protocol::parseScript(text, QString());
    if (!script.ok())
        qFatal("script error line %d: %s", script.error->line, qPrintable(script.error->message));
    return script.items;
}

// A link on a recording port, open at the module's start rate.
struct Line
{
    FakePortDevice* port = new FakePortDevice;
    SerialLink link{port, velix::protocol::kStartBaudRate};
    Line()
    {
        link.open(QStringLiteral("/dev/fake"));
        link.setBaudPause(std::chrono::milliseconds(5));
        link.setReplyTimeout(std::chrono::milliseconds(200));
    }
};

// A folder with one picture of the given size and the script line that downloads it.
struct Pictures
{
    QTemporaryDir dir;
    QString script;
    Pictures(int width, int height) : script(QStringLiteral("download \"%1\"\n").arg(dir.path()))
    {
        if (!writeFile(dir.filePath(QStringLiteral("p.bmp")), bmp(width, height)))
            qFatal("cannot write the picture");
    }
};

// Runs the script and stops it once the module has answered `stopAt` blocks.
ScriptRun::End runStoppedAt(SerialLink& link, const QString& script, int stopAt)
{
    ScriptRun run(link, itemsOf(script));
    QSignalSpy finished(&run, &ScriptRun::finished);
    QObject::connect(&run, &ScriptRun::downloadProgress, &run, [&run, stopAt](int done) {
        if (done >= stopAt)
            run.stop();
    });
    run.start();
    if (!finished.wait(30000))
        return ScriptRun::End::Done;
    return finished.at(0).at(0).value<ScriptRun::End>();
}

} // namespace

class TestScriptRun : public QObject
{
    Q_OBJECT
private slots:
    void stopDuringWait();
    void lostPortEndsRun_data();
    void lostPortEndsRun();
    void rateCommandMovesPort();
    void queryAnswered();
    void downloadAgainRightAfterStop();
    void unansweredRequestRightAfterStop();
};

// A stop during a long pause ends the run at once; nothing after the pause goes out, and the
// link is free again.
void TestScriptRun::stopDuringWait()
{
    Line line;
    ScriptRun run(line.link, itemsOf(QStringLiteral("CL 0\nwait 60000\nCL 1\n")));
    QSignalSpy finished(&run, &ScriptRun::finished);
    QSignalSpy started(&run, &ScriptRun::itemStarted);
    run.start();
    QTRY_COMPARE(started.count(), 2);
    QVERIFY(line.link.isBusy());
    run.stop();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).value<ScriptRun::End>(), ScriptRun::End::Stopped);
    QCOMPARE(line.port->written(), hex("1B434C00"));
    QVERIFY(!line.link.isBusy());
    QTest::qWait(20);
    QCOMPARE(line.port->written(), hex("1B434C00"));
}

// The port goes away after the first write, while the run waits (a pause or a query's
// answer): the run ends as lost, and nothing more is tried.
void TestScriptRun::lostPortEndsRun_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("during a pause") << QStringLiteral("CL 0\nwait 50\nCL 1\n") << hex("1B434C00");
    QTest::newRow("during a query") << QStringLiteral("RF\nCL 1\n") << hex("1B5246");
    QTest::newRow("during the rate pause") << QStringLiteral("RS 8\nCL 1\n") << hex("1B525308");
}

void TestScriptRun::lostPortEndsRun()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, sent);
    Line line;
    line.port->onWrite = [&line](const QByteArray&) {
        QTimer::singleShot(0, line.port, &FakePortDevice::unplug);
    };
    ScriptRun run(line.link, itemsOf(script));
    QSignalSpy finished(&run, &ScriptRun::finished);
    run.start();
    QVERIFY(finished.wait(2000));
    QCOMPARE(finished.at(0).at(0).value<ScriptRun::End>(), ScriptRun::End::PortLost);
    QVERIFY(!finished.at(0).at(1).toString().isEmpty());
    QTest::qWait(100);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(line.port->written(), sent);
    QVERIFY(!line.link.isBusy());
}

// The rate command goes out at the old rate, the port follows after it, and the next item
// goes at the new rate.
void TestScriptRun::rateCommandMovesPort()
{
    Line line;
    QList<qint32> ratesOfWrites;
    line.port->onWrite = [&](const QByteArray&) { ratesOfWrites << line.port->baudRate; };
    ScriptRun run(line.link, itemsOf(QStringLiteral("RS 8\nCL 0\n")));
    QSignalSpy finished(&run, &ScriptRun::finished);
    run.start();
    QVERIFY(finished.wait(2000));
    QCOMPARE(finished.at(0).at(0).value<ScriptRun::End>(), ScriptRun::End::Done);
    QCOMPARE(line.port->written(), hex("1B525308 1B434C00"));
    QCOMPARE(ratesOfWrites, (QList<qint32>{19200, 115200}));
    QCOMPARE(line.link.baudRate(), 115200);

    // A rate the port refuses ends the run there.
    Line refusing;
    refusing.port->refusedRates << 115200;
    ScriptRun refused(refusing.link, itemsOf(QStringLiteral("RS 8\nCL 0\n")));
    QSignalSpy refusedEnd(&refused, &ScriptRun::finished);
    refused.start();
    QVERIFY(refusedEnd.wait(2000));
    QCOMPARE(refusedEnd.at(0).at(0).value<ScriptRun::End>(), ScriptRun::End::RateRefused);
    QCOMPARE(refusing.port->written(), hex("1B525308"));
}

// Each query's answer in a line of its own, in order; one left unanswered ends the run.
void TestScriptRun::queryAnswered()
{
    Line line;
    int queries = 0;
    line.port->onWrite = [&](const QByteArray& bytes) {
        if (bytes == hex("1B5246"))
            line.port->feed(hex("0010"));
        else if (bytes == hex("1B4944") && queries++ == 0)
            line.port->feed(hex("495621"));
    };
    ScriptRun run(line.link, itemsOf(QStringLiteral("RF\nID\nID\nCL 0\n")));
    QSignalSpy answered(&run, &ScriptRun::answered);
    QSignalSpy finished(&run, &ScriptRun::finished);
    run.start();
    QVERIFY(finished.wait(2000));
    QCOMPARE(finished.at(0).at(0).value<ScriptRun::End>(), ScriptRun::End::NoAnswer);
    QVERIFY(finished.at(0).at(1).toString().contains(QStringLiteral("ID")));
    QCOMPARE(answered.count(), 2);
    QCOMPARE(answered.at(0).at(0).toString(), QStringLiteral("RF 4096"));
    QCOMPARE(answered.at(1).at(0).toString(), QStringLiteral("ID V 2.1"));
    QCOMPARE(line.port->written(), hex("1B5246 1B4944 1B4944"));
}

// A download stopped at block 3 leaves the module waiting for block 4 until its silence time has
// passed. The next download, started at once, waits for that and then goes through whole,
// instead of having its request taken as block bytes.
void TestScriptRun::downloadAgainRightAfterStop()
{
    velix::module::ModuleCore core;
    velix::emulator::PtyHost host(core);
    const velix::base::Result<void> started = host.start();
    QVERIFY2(started, qPrintable(whyNot(started)));
    SerialLink link(new velix::link::QtSerialDevice, velix::protocol::kStartBaudRate);
    QVERIFY(link.open(host.slavePath()));
    const Pictures pictures(320, 240); // 38 blocks, 0.136 s each at 19200 baud

    QCOMPARE(runStoppedAt(link, pictures.script, 3), ScriptRun::End::Stopped);
    QCOMPARE(core.downloadProgress().state, velix::module::DownloadState::Receiving);
    QVERIFY(link.quietHold().isActive());
    QVERIFY(link.quietHold().text().contains(QStringLiteral("다운로드를 끝내기를 기다립니다")));

    ScriptRun again(link, itemsOf(pictures.script));
    QSignalSpy finished(&again, &ScriptRun::finished);
    again.start();
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.at(0).at(0).value<ScriptRun::End>(), ScriptRun::End::Done);
    QCOMPARE(core.downloadProgress().state, velix::module::DownloadState::Complete);
    QCOMPARE(core.images().size(), size_t(1));
    QVERIFY(!link.isBusy());
}

// A module slower to give a download up than the emulator still takes the request sent after
// the hold as block bytes: the message then says so, and to switch it off and on, instead of
// sending the user to the cable.
void TestScriptRun::unansweredRequestRightAfterStop()
{
    Line line;
    bool answering = true;
    // Each answer comes once the bytes before it are out, as a module's does.
    line.port->onWrite = [&](const QByteArray& bytes) {
        const QByteArray answer = bytes == velix::protocol::kDownloadRequest.toByteArray() ? "K"
                                  : bytes == "ErasE" || bytes == "WritE" ? hex("00")
                                                                         : "";
        if (answering && !answer.isEmpty())
            QTimer::singleShot(0, line.port, [&line, answer] { line.port->feed(answer); });
    };
    const Pictures pictures(128, 64);
    QCOMPARE(runStoppedAt(line.link, pictures.script, 2), ScriptRun::End::Stopped);
    QVERIFY(line.link.quietHold().isActive());
    answering = false;

    ScriptRun again(line.link, itemsOf(pictures.script));
    QSignalSpy finished(&again, &ScriptRun::finished);
    again.start();
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.at(0).at(0).value<ScriptRun::End>(), ScriptRun::End::DownloadFailed);
    const QString message = finished.at(0).at(1).toString();
    QVERIFY2(message.contains(QStringLiteral("전원을 껐다 켠")), qPrintable(message));
    QVERIFY2(!message.contains(QStringLiteral("RS232C")), qPrintable(message));
}

QTEST_GUILESS_MAIN(TestScriptRun)
#include "test_script_run.moc"
