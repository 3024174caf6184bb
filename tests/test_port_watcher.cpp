// SPDX-License-Identifier: MIT
// The port that comes back: the link loses its port when the emulator behind a fixed link
// path goes away, and opens the same path again once a new emulator stands behind it.
#include "emulator/PtyHost.h"
#include "link/PortWatcher.h"
#include "link/QtSerialDevice.h"
#include "link/SerialLink.h"
#include "module/ModuleCore.h"
#include "protocol/BaudRates.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velix;

namespace {

struct Emulator
{
    module::ModuleCore core;
    emulator::PtyHost host{core};

    bool start(const QString& linkPath) { return host.start() && host.makeLink(linkPath); }
};

// A link on an emulator behind a fixed link path, and the emulator then gone.
struct LostPort
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("velix"));
    link::SerialLink serial{new link::QtSerialDevice, protocol::kStartBaudRate};
    link::PortWatcher watcher{serial};

    bool openThenLose()
    {
        auto first = std::make_unique<Emulator>();
        if (!first->start(path) || !serial.open(path))
            return false;
        QSignalSpy lost(&serial, &link::SerialLink::lost);
        first.reset(); // the emulator ends: its side closes and its link goes
        return lost.wait(3000) && !serial.isOpen();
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
    LostPort p;
    QVERIFY(p.openThenLose());
    p.watcher.poll(); // nothing behind the path: no attempt, no message
    QVERIFY(!p.serial.isOpen());

    Emulator second;
    QVERIFY(second.start(p.path));
    QSignalSpy reopened(&p.watcher, &link::PortWatcher::reopened);
    p.watcher.poll();
    QCOMPARE(reopened.size(), 1);
    QVERIFY(p.serial.isOpen());
    QCOMPARE(p.serial.portName(), p.path);
    // And it talks to the new module.
    p.serial.write(QByteArray::fromHex("1b5246"));
    link::ReplyWait* wait = p.serial.waitForReply(2);
    QSignalSpy done(wait, &link::ReplyWait::finished);
    QVERIFY(done.wait(3000));
    QCOMPARE(p.serial.reply(), QByteArray::fromHex("0010"));
}

void TestPortWatcher::choosingAnotherPortStopsTheReopen()
{
    LostPort p;
    QVERIFY(p.openThenLose());
    p.watcher.forgetLostPort();
    Emulator second;
    QVERIFY(second.start(p.path));
    p.watcher.poll();
    QVERIFY(!p.serial.isOpen());
}

QTEST_GUILESS_MAIN(TestPortWatcher)
#include "test_port_watcher.moc"
