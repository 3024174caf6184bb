// The port that comes back: the link loses its port when the emulator behind a fixed link
// path goes away, and opens the same path again once a new emulator stands behind it.
#include "ModuleCore.h"
#include "PortWatcher.h"
#include "PtyHost.h"
#include "QtSerialDevice.h"
#include "SerialLink.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velix;

namespace {

struct Emulator
{
    emulator::ModuleCore core;
    emulator::PtyHost host{core};

    bool start(const QString& linkPath)
    {
        QString error;
        return host.start(&error) && host.makeLink(linkPath, &error);
    }
};

} // namespace

class TestPortWatcher : public QObject
{
    Q_OBJECT
private slots:
    void reopensWhenThePortComesBack();
    void choosingAnotherPortStopsTheReopen();
};

void TestPortWatcher::reopensWhenThePortComesBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velix"));
    auto first = std::make_unique<Emulator>();
    QVERIFY(first->start(path));
    link::SerialLink serial(new link::QtSerialDevice);
    link::PortWatcher watcher(serial);
    QVERIFY(serial.open(path));

    QSignalSpy lost(&serial, &link::SerialLink::lost);
    first.reset(); // the emulator ends: its side closes and its link goes
    QVERIFY(lost.wait(3000));
    QVERIFY(!serial.isOpen());
    watcher.poll(); // nothing behind the path: no attempt, no message
    QVERIFY(!serial.isOpen());

    Emulator second;
    QVERIFY(second.start(path));
    QSignalSpy reopened(&watcher, &link::PortWatcher::reopened);
    watcher.poll();
    QCOMPARE(reopened.size(), 1);
    QVERIFY(serial.isOpen());
    QCOMPARE(serial.portName(), path);
    // And it talks to the new module.
    serial.write(QByteArray::fromHex("1b5246"));
    link::ReplyWait* wait = serial.waitForReply(2);
    QSignalSpy done(wait, &link::ReplyWait::finished);
    QVERIFY(done.wait(3000));
    QCOMPARE(serial.reply(), QByteArray::fromHex("0010"));
}

void TestPortWatcher::choosingAnotherPortStopsTheReopen()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velix"));
    auto first = std::make_unique<Emulator>();
    QVERIFY(first->start(path));
    link::SerialLink serial(new link::QtSerialDevice);
    link::PortWatcher watcher(serial);
    QVERIFY(serial.open(path));
    QSignalSpy lost(&serial, &link::SerialLink::lost);
    first.reset();
    QVERIFY(lost.wait(3000));
    watcher.forgetLostPort();
    Emulator second;
    QVERIFY(second.start(path));
    watcher.poll();
    QVERIFY(!serial.isOpen());
}

QTEST_GUILESS_MAIN(TestPortWatcher)
#include "test_port_watcher.moc"
