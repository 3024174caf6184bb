// SPDX-License-Identifier: MIT
// The serial link: writes, clears, the wait for reply, rate changes and a lost port, over
// a recording fake port and over real pseudo-terminals.
#include "FakePortDevice.h"
#include "PtyPair.h"
#include "WhyNot.h"
#include "emulator/PtyHost.h"
#include "link/PortCandidates.h"
#include "link/QtSerialDevice.h"
#include "link/SerialLink.h"
#include "module/ModuleCore.h"
#include "protocol/BaudRates.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace velix::link;
using namespace velix::protocol;
using namespace std::chrono_literals;
using Outcome = ReplyWait::Outcome;

Q_DECLARE_METATYPE(velix::link::ReplyWait::Outcome)
Q_DECLARE_METATYPE(velix::link::StartScene)

namespace {

// A link on a real pseudo-terminal, with the test speaking as the module on the master.
struct PtyLink
{
    PtyPair pty;
    SerialLink link{new QtSerialDevice, kStartBaudRate};

    PtyLink() { link.open(pty.slavePath()); }
};

// A link on a running emulator.
struct EmulatorLink
{
    velix::module::ModuleCore core;
    velix::emulator::PtyHost host{core};
    SerialLink link{new QtSerialDevice, kStartBaudRate};
    QString error;

    bool start()
    {
        const velix::base::Result<void> started = host.start();
        error = whyNot(started);
        return started && link.open(host.slavePath());
    }
};

Outcome waitOutcome(ReplyWait* wait, int limitMs = 5000)
{
    QSignalSpy spy(wait, &ReplyWait::finished);
    if (!spy.wait(limitMs))
        return Outcome(-1);
    return spy.at(0).at(0).value<Outcome>();
}

} // namespace

class TestLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<Outcome>(); }
    void writesEachUnitWhole();
    void writeWithoutPortSendsNothing();
    void queriesAnsweredByEmulator();
    void emulatorUnpluggedMidWait();
    void answerTakesItsOwnLength();
    void waitGivesUpAndKeepsReply();
    void waitWithNothingGivesUpAtItsBound();
    void waitBoundCountsLineTime();
    void oldestWaitTakesTheAnswer();
    void unaskedBytesKeptUpToTheLimit();
    void blockingWaitMakesLinkBusy();
    void hangUpEndsWaitAndClosesPort();
    void baudChoiceSendsCommandThenChangesRate();
    void refusedRateKeepsPreviousRate();
    void startCandidates_data();
    void startCandidates();
    void lowLatencyRefusedQuietly();
    void secondPanelOnOneDevice_data();
    void secondPanelOnOneDevice();
    void quietHoldCountsFromTheLine();
};

void TestLink::writesEachUnitWhole()
{
    auto* fake = new FakePortDevice;
    SerialLink link(fake, kStartBaudRate);
    QVERIFY(link.open(QStringLiteral("fake")));
    QSignalSpy traffic(&link, &SerialLink::traffic);
    QVERIFY(link.write(QByteArray::fromHex("1b4c491e000a002c01c800")));
    QVERIFY(link.write(QByteArray(1, '\x08')));
    QCOMPARE(fake->writes.size(), 2);
    QCOMPARE(fake->writes[0].size(), 11);
    QCOMPARE(fake->writes[1], QByteArray(1, '\x08'));
    QCOMPARE(traffic.size(), 2);
    QCOMPARE(fake->baudRate, 19200);
}

void TestLink::writeWithoutPortSendsNothing()
{
    auto* fake = new FakePortDevice;
    fake->missingPorts << QStringLiteral("/dev/ttyS0");
    SerialLink link(fake, kStartBaudRate);
    QSignalSpy failed(&link, &SerialLink::openFailed);
    QSignalSpy refused(&link, &SerialLink::writeRefused);
    QVERIFY(!link.openFirst({QStringLiteral("/dev/ttyS0")}));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(1).value<PortError>().kind, PortError::Kind::NotFound);
    QVERIFY(!link.write(QByteArray::fromHex("1b434c00")));
    QCOMPARE(refused.size(), 1);
    QVERIFY(fake->writes.isEmpty());
    QCOMPARE(waitOutcome(link.waitForReply(2)), Outcome::NoPort);
    QVERIFY(!link.isBusy());
}

// The whole chain: the link on the emulator's pseudo-terminal.
void TestLink::queriesAnsweredByEmulator()
{
    EmulatorLink e;
    QVERIFY2(e.start(), qPrintable(e.error));
    SerialLink& link = e.link;

    link.clearInput();
    link.write(QByteArray::fromHex("1b4944"));
    QCOMPARE(waitOutcome(link.waitForReply(3)), Outcome::Received);
    QCOMPARE(link.reply(), QByteArray("IV\x21"));

    link.clearInput();
    link.write(QByteArray::fromHex("1b5246"));
    QCOMPARE(waitOutcome(link.waitForReply(2)), Outcome::Received);
    QCOMPARE(link.reply(), QByteArray::fromHex("0010")); // 4096 free, low byte first

    // A command the module does not answer: the wait gives up, the reply stays.
    link.setReplyTimeout(200ms);
    link.write(QByteArray::fromHex("1b434c00"));
    QCOMPARE(waitOutcome(link.waitForReply(1)), Outcome::TimedOut);
    QCOMPARE(link.reply(), QByteArray::fromHex("0010"));
}

void TestLink::emulatorUnpluggedMidWait()
{
    EmulatorLink e;
    QVERIFY2(e.start(), qPrintable(e.error));
    SerialLink& link = e.link;
    QSignalSpy lost(&link, &SerialLink::lost);
    ReplyWait* wait = link.waitForReply(2);
    QSignalSpy done(wait, &ReplyWait::finished);
    e.host.stop();
    QVERIFY(done.wait(3000));
    QCOMPARE(done.at(0).at(0).value<Outcome>(), Outcome::NoPort);
    QCOMPARE(lost.size(), 1);
    QVERIFY(!link.isOpen());
    QVERIFY(!link.write(QByteArray::fromHex("1b5246")));
}

// A device that answers the buffer query with 16 KB: the answer is its two bytes, shown as
// two; what came with them is unasked input, kept up to the limit for the next question and
// counted as dropped beyond it.
void TestLink::answerTakesItsOwnLength()
{
    auto* fake = new FakePortDevice;
    SerialLink link(fake, kStartBaudRate);
    link.open(QStringLiteral("fake"));
    QSignalSpy traffic(&link, &SerialLink::traffic);
    QSignalSpy dropped(&link, &SerialLink::inputDropped);
    QByteArray flood(16 * 1024, '\0');
    for (qsizetype i = 0; i < flood.size(); ++i)
        flood[i] = char(i * 13 + 1);
    ReplyWait* wait = link.waitForReply(2);
    fake->feed(flood);
    QCOMPARE(waitOutcome(wait), Outcome::Received);
    QCOMPARE(link.reply(), flood.first(2));
    QCOMPARE(traffic.size(), 1);
    QCOMPARE(traffic.at(0).at(1).toByteArray(), flood.first(2));
    QCOMPARE(dropped.size(), 1);
    QCOMPARE(dropped.at(0).at(0).value<qsizetype>(), flood.size() - 2 - SerialLink::kUnreadLimit);
    // The next questions see the kept bytes in order, each answer at its own length.
    QCOMPARE(waitOutcome(link.waitForReply(3)), Outcome::Received);
    QCOMPARE(link.reply(), flood.sliced(2, 3));
    QCOMPARE(waitOutcome(link.waitForReply(1)), Outcome::Received);
    QCOMPARE(link.reply(), flood.sliced(5, 1));
}

void TestLink::waitGivesUpAndKeepsReply()
{
    PtyLink p;
    p.pty.send(QByteArray::fromHex("4142"));
    QCOMPARE(waitOutcome(p.link.waitForReply(2)), Outcome::Received);
    p.link.setReplyTimeout(200ms);
    p.pty.send(QByteArray::fromHex("07"));
    QCOMPARE(waitOutcome(p.link.waitForReply(2)), Outcome::TimedOut);
    QCOMPARE(p.link.reply(), QByteArray::fromHex("4142"));
    // The lone byte is still waiting for whoever reads next.
    QCOMPARE(waitOutcome(p.link.waitForReply(1)), Outcome::Received);
    QCOMPARE(p.link.reply(), QByteArray::fromHex("07"));
}

void TestLink::waitWithNothingGivesUpAtItsBound()
{
    PtyLink p;
    p.link.setReplyTimeout(300ms);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(waitOutcome(p.link.waitForReply(1)), Outcome::TimedOut);
    QVERIFY2(clock.elapsed() >= 300, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(p.link.reply().isEmpty());
}

// A block written just before the wait needs its time on the wire before the module can
// answer: 261 bytes at 2400 baud take 1.09 s.
void TestLink::waitBoundCountsLineTime()
{
    auto* fake = new FakePortDevice;
    SerialLink link(fake, kStartBaudRate);
    link.open(QStringLiteral("fake"));
    link.setBaudPause(0ms);
    QSignalSpy chosen(&link, &SerialLink::baudRateChosen);
    link.chooseBaudRate(2400, QByteArray::fromHex("1b525300"));
    QVERIFY(chosen.wait());
    QCOMPARE(link.baudRate(), 2400);
    QElapsedTimer clock;
    clock.start();
    link.write(QByteArray(261, 'x'));
    const auto left = link.lineTimeLeft();
    QVERIFY(left <= 1088ms);
    QVERIFY(left + std::chrono::milliseconds(clock.elapsed()) >= 1087ms);
    link.clearOutput();
    QCOMPARE(link.lineTimeLeft(), 0ms);
}

// Two waits at once (the identification query lets a second start): the oldest takes the
// first answer, the other the next one, and neither takes a byte more.
void TestLink::oldestWaitTakesTheAnswer()
{
    auto* fake = new FakePortDevice;
    SerialLink link(fake, kStartBaudRate);
    link.open(QStringLiteral("fake"));
    link.setReplyTimeout(500ms);
    ReplyWait* first = link.waitForReply(3, SerialLink::InputDuringWait::Open);
    ReplyWait* second = link.waitForReply(3, SerialLink::InputDuringWait::Open);
    QSignalSpy firstDone(first, &ReplyWait::finished);
    QSignalSpy secondDone(second, &ReplyWait::finished);
    QVERIFY(!link.isBusy());
    QByteArray replies;
    connect(first, &ReplyWait::finished, &link, [&] { replies += link.reply() + '|'; });
    connect(second, &ReplyWait::finished, &link, [&] { replies += link.reply() + '|'; });
    fake->feed(QByteArray::fromHex("41"));
    fake->feed(QByteArray::fromHex("4243444546"));
    QVERIFY(secondDone.wait());
    QCOMPARE(firstDone.size(), 1);
    QCOMPARE(firstDone.at(0).at(0).value<Outcome>(), Outcome::Received);
    QCOMPARE(secondDone.at(0).at(0).value<Outcome>(), Outcome::Received);
    QCOMPARE(replies, QByteArray("ABC|DEF|"));
}

// A device that streams while nothing asks: the port is read empty every time, the first
// kUnreadLimit bytes wait for the next question and the rest is dropped, and said so.
void TestLink::unaskedBytesKeptUpToTheLimit()
{
    auto* fake = new FakePortDevice;
    SerialLink link(fake, kStartBaudRate);
    link.open(QStringLiteral("fake"));
    QSignalSpy dropped(&link, &SerialLink::inputDropped);
    QSignalSpy traffic(&link, &SerialLink::traffic);
    QByteArray stream;
    for (int i = 0; i < 300 * 1024; ++i)
        stream.append(char(i * 7));
    QSignalSpy read(fake, &PortDevice::readyRead);
    for (qsizetype at = 0; at < stream.size(); at += 4096) {
        fake->feed(stream.mid(at, 4096));
        QVERIFY(read.wait());
        QCOMPARE(fake->bytesAvailable(), qint64(0));
    }
    qsizetype droppedBytes = 0;
    for (const QList<QVariant>& signal : std::as_const(dropped))
        droppedBytes += signal.at(0).value<qsizetype>();
    QCOMPARE(droppedBytes, stream.size() - SerialLink::kUnreadLimit);
    QVERIFY(traffic.isEmpty());

    QCOMPARE(waitOutcome(link.waitForReply(3)), Outcome::Received);
    QCOMPARE(link.reply(), stream.first(3));
    QCOMPARE(traffic.size(), 1);

    // A clear forgets what was kept.
    fake->feed(QByteArray::fromHex("4142"));
    QVERIFY(read.wait());
    link.clearInput();
    link.setReplyTimeout(100ms);
    QCOMPARE(waitOutcome(link.waitForReply(1)), Outcome::TimedOut);
}

void TestLink::blockingWaitMakesLinkBusy()
{
    auto* fake = new FakePortDevice;
    SerialLink link(fake, kStartBaudRate);
    link.open(QStringLiteral("fake"));
    QSignalSpy busy(&link, &SerialLink::busyChanged);
    ReplyWait* wait = link.waitForReply(2);
    QVERIFY(link.isBusy());
    QSignalSpy done(wait, &ReplyWait::finished);
    wait->giveUp();
    QCOMPARE(done.size(), 1);
    QVERIFY(!link.isBusy());
    QCOMPARE(busy.size(), 2);
}

void TestLink::hangUpEndsWaitAndClosesPort()
{
    PtyLink p;
    QSignalSpy lost(&p.link, &SerialLink::lost);
    ReplyWait* wait = p.link.waitForReply(2);
    QSignalSpy done(wait, &ReplyWait::finished);
    p.pty.closeMaster();
    QVERIFY(done.wait(3000));
    QCOMPARE(done.at(0).at(0).value<Outcome>(), Outcome::NoPort);
    QCOMPARE(lost.size(), 1);
    QCOMPARE(lost.at(0).at(1).value<PortError>().kind, PortError::Kind::Lost);
    QVERIFY(!p.link.isOpen());
    QVERIFY(!p.link.isBusy());
    // No further error storms once closed.
    QTest::qWait(100);
    QCOMPARE(lost.size(), 1);
}

void TestLink::baudChoiceSendsCommandThenChangesRate()
{
    auto* fake = new FakePortDevice;
    SerialLink link(fake, kStartBaudRate);
    link.open(QStringLiteral("fake"));
    QSignalSpy chosen(&link, &SerialLink::baudRateChosen);
    link.chooseBaudRate(115200, QByteArray::fromHex("1b525308"));
    // The command is out at once; the port keeps its rate through the pause.
    QCOMPARE(fake->written(), QByteArray::fromHex("1b525308"));
    QVERIFY(fake->rateChanges.isEmpty());
    QVERIFY(link.isBusy());
    QVERIFY(chosen.wait());
    QCOMPARE(fake->rateChanges, QList<qint32>{115200});
    QCOMPARE(link.baudRate(), 115200);
    QCOMPARE(lineSettings(link.baudRate()), QStringLiteral("115200,N,8,1"));
    QCOMPARE(fake->openCount, 1);
    QCOMPARE(fake->closeCount, 0);
    QVERIFY(!link.isBusy());
}

void TestLink::refusedRateKeepsPreviousRate()
{
    auto* fake = new FakePortDevice;
    fake->refusedRates << 76800;
    SerialLink link(fake, kStartBaudRate);
    link.open(QStringLiteral("fake"));
    QSignalSpy refused(&link, &SerialLink::baudRateRefused);
    link.chooseBaudRate(76800, QByteArray::fromHex("1b525307"));
    QVERIFY(refused.wait());
    QCOMPARE(refused.at(0).at(0).toInt(), 76800);
    QCOMPARE(link.baudRate(), 19200);
    QVERIFY(link.isOpen());
    QVERIFY(!link.isBusy());
    // No rate at all changes nothing and sends nothing more.
    link.chooseBaudRate(0, QByteArray::fromHex("1b52530a"));
    QCOMPARE(fake->writes.size(), 1);
}

void TestLink::startCandidates_data()
{
    using velix::link::PortInfo;
    const PortInfo ttyS0{QStringLiteral("/dev/ttyS0"), {}, {}, {}, false};
    const PortInfo ttyS1{QStringLiteral("/dev/ttyS1"), {}, {}, {}, false};
    const PortInfo usb0{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART"),
                        QStringLiteral("FTDI"),
                        QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_A1-if00-port0"), true};
    const PortInfo usb1{QStringLiteral("/dev/ttyUSB1"), {}, {}, {}, true};
    const PortInfo acm0{QStringLiteral("/dev/ttyACM0"), {}, {}, {}, true};
    const QString S0 = firstSerialPort();

    QTest::addColumn<StartScene>("scene");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("--port wins over all")
        << StartScene{"/dev/pts/7", "/dev/ttyUSB1", true, {ttyS0, usb0, usb1}, {}}
        << QStringList{"/dev/pts/7"};
    QTest::newRow("nothing: port 1 alone") << StartScene{} << QStringList{S0};
    QTest::newRow("USB adapter before port 1")
        << StartScene{{}, {}, false, {ttyS0, ttyS1, usb1, usb0}, {}}
        << QStringList{"/dev/ttyUSB0", S0};
    QTest::newRow("first USB by path, not by the system's order")
        << StartScene{{}, {}, false, {usb1, acm0}, {}} << QStringList{"/dev/ttyACM0", S0};
    QTest::newRow("remembered adapter first")
        << StartScene{{}, "/dev/ttyUSB1", true, {ttyS0, usb0, usb1}, {}}
        << QStringList{"/dev/ttyUSB1", "/dev/ttyUSB0", S0};
    QTest::newRow("remembered by its by-id name")
        << StartScene{{}, usb0.byId, true, {usb0, usb1}, {}}
        << QStringList{usb0.byId, "/dev/ttyUSB0", S0};
    QTest::newRow("remembered port gone")
        << StartScene{{}, "/dev/ttyUSB1", false, {ttyS0, usb0}, {}}
        << QStringList{"/dev/ttyUSB0", S0};
    QTest::newRow("remembered port 1 is not tried twice")
        << StartScene{{}, S0, true, {ttyS0}, {}} << QStringList{S0};
    QTest::newRow("remembered link path that is there")
        << StartScene{{}, "/tmp/velix", true, {usb0}, {}}
        << QStringList{"/tmp/velix", "/dev/ttyUSB0", S0};
    QTest::newRow("remembered emulator running again")
        << StartScene{{}, "/dev/pts/4", true, {}, {"/dev/pts/3", "/dev/pts/4"}}
        << QStringList{"/dev/pts/4", "/dev/pts/3", S0};
    // The emulator has ended; its terminal number may now be somebody's shell.
    QTest::newRow("remembered terminal no emulator announces")
        << StartScene{{}, "/dev/pts/4", true, {usb0}, {"/dev/pts/3"}}
        << QStringList{"/dev/ttyUSB0", "/dev/pts/3", S0};
    // A first start on a PC without an adapter: the emulator that says where it is comes
    // before a port 1 that may have no UART behind it.
    QTest::newRow("announced emulator before port 1")
        << StartScene{{}, {}, false, {ttyS0, ttyS1}, {"/dev/pts/5", "/dev/pts/6"}}
        << QStringList{"/dev/pts/5", S0};
    QTest::newRow("USB adapter before an announced emulator")
        << StartScene{{}, {}, false, {ttyS0, usb1}, {"/dev/pts/5"}}
        << QStringList{"/dev/ttyUSB1", "/dev/pts/5", S0};
}

void TestLink::startCandidates()
{
    QFETCH(StartScene, scene);
    QFETCH(QStringList, expected);
    QCOMPARE(velix::link::startCandidates(scene), expected);
}

// A pseudo-terminal has no low-latency flag: the request fails and leaves the line as it was.
void TestLink::lowLatencyRefusedQuietly()
{
    PtyPair pty;
    const int fd = ::open(QFile::encodeName(pty.slavePath()).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    termios before = {}, after = {};
    QCOMPARE(::tcgetattr(fd, &before), 0);
    QVERIFY(!QtSerialDevice::requestLowLatency(fd));
    QCOMPARE(::tcgetattr(fd, &after), 0);
    QCOMPARE(std::memcmp(&before, &after, sizeof before), 0);
    ::close(fd);
}

void TestLink::secondPanelOnOneDevice_data()
{
    QTest::addColumn<QString>("secondName");
    QTest::newRow("the same name") << QString();
    QTest::newRow("a symbolic link to it") << QStringLiteral("velix");
    QTest::newRow("a path through ..") << QStringLiteral("..");
}

// Two panels on one device would each take the other's answers. The second is refused by
// whichever name it uses, as held by another program, until the first lets go.
void TestLink::secondPanelOnOneDevice()
{
    QFETCH(QString, secondName);
    PtyLink first;
    QVERIFY(first.link.isOpen());
    const QString device = first.pty.slavePath();
    QTemporaryDir dir;
    QString name = device;
    if (secondName == QStringLiteral("velix")) {
        name = dir.filePath(secondName);
        QVERIFY(QFile::link(device, name));
    } else if (secondName == QStringLiteral("..")) {
        const QFileInfo info(device);
        name = info.path() + QStringLiteral("/../") + info.dir().dirName() + u'/' + info.fileName();
    }

    SerialLink second(new QtSerialDevice, kStartBaudRate);
    QSignalSpy failed(&second, &SerialLink::openFailed);
    QVERIFY(!second.open(name));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(1).value<PortError>().kind, PortError::Kind::InUse);
    // The refused open left the first panel's line as it was.
    first.pty.send(QByteArray::fromHex("4142"));
    QCOMPARE(waitOutcome(first.link.waitForReply(2)), Outcome::Received);
    QCOMPARE(first.link.reply(), QByteArray::fromHex("4142"));

    first.link.close();
    QVERIFY(second.open(name));
}

// The hold for the module's silence counts from when the bytes written have left the line, is
// lengthened and never shortened, and hands the link over to whoever waited for it without
// freeing it in between. A quiet already past on an idle line holds nothing; a closed port
// ends a hold at once.
void TestLink::quietHoldCountsFromTheLine()
{
    auto* port = new FakePortDevice;
    SerialLink link(port, kStartBaudRate);
    QVERIFY(link.open(QStringLiteral("/dev/fake")));
    QuietHold& hold = link.quietHold();
    QSignalSpy busy(&link, &SerialLink::busyChanged);

    QVERIFY(link.write(QByteArray(1920, 'x'))); // one second on the line at 19200 baud
    hold.start(10ms, QStringLiteral("wait %1 s"));
    QVERIFY(hold.isActive());
    QVERIFY(link.isBusy());
    QVERIFY2(hold.timeLeft() > 500ms && hold.timeLeft() <= 1010ms,
             qPrintable(QString::number(hold.timeLeft().count())));
    QVERIFY2(
        QRegularExpression(QStringLiteral("^wait [01]\\.\\d s$")).match(hold.text()).hasMatch(),
        qPrintable(hold.text()));
    hold.start(1ms, QStringLiteral("%1"));
    QVERIFY(hold.timeLeft() > 500ms);
    QVERIFY(!hold.sinceEnd());

    bool tookOver = false;
    hold.whenOver(&link, [&] {
        tookOver = true;
        link.beginExchange();
    });
    QVERIFY(!tookOver);
    QSignalSpy ended(&hold, &QuietHold::ended);
    QVERIFY(ended.wait(5000));
    QVERIFY(tookOver);
    QVERIFY(link.isBusy());
    QCOMPARE(busy.count(), 1);
    link.endExchange();
    QCOMPARE(busy.count(), 2);
    QVERIFY(hold.sinceEnd());

    hold.start(0ms, QStringLiteral("%1"));
    QVERIFY(!hold.isActive());

    hold.start(60s, QStringLiteral("%1"));
    QVERIFY(hold.isActive());
    link.close();
    QVERIFY(!hold.isActive());
    QVERIFY(!link.isBusy());
    hold.start(60s, QStringLiteral("%1"));
    QVERIFY(!hold.isActive());
}

QTEST_GUILESS_MAIN(TestLink)
#include "test_link.moc"
