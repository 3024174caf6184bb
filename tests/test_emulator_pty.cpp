// The emulator on a real pseudo-terminal: answers, a command cut short, the panel closing
// and reopening its side, the cable pulled, and the --link symbolic link.
#include "Decoder.h"
#include "ItemLog.h"
#include "ModuleCore.h"
#include "PtyHost.h"

#include <ModuleText.h>
#include <Packet.h>

#include "Hex.h"
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "ItemSummary.h"

using velix::emulator::DecodedItem;
using velix::emulator::ModuleCore;
using velix::emulator::PtyHost;

namespace {

// The panel's end of the line: raw, not our controlling terminal, closed however the test
// ends.
class Port
{
public:
    ~Port() { close(); }

    bool open(const QString& path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios settings{};
        if (m_fd < 0 || ::tcgetattr(m_fd, &settings) != 0)
            return false;
        ::cfmakeraw(&settings);
        return ::tcsetattr(m_fd, TCSANOW, &settings) == 0;
    }

    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    int fd() const { return m_fd; }

    bool write(const QByteArray& bytes)
    {
        return ::write(m_fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

    // Sends the request and waits (boundedly) for that many answer bytes; gives what came,
    // in hex, so a failure shows the bytes.
    QByteArray ask(const QByteArray& request, int answerBytes)
    {
        if (!write(request))
            return "write failed";
        QByteArray received;
        // A timeout needs no report of its own: the caller compares what came.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                char buffer[256];
                ssize_t n;
                while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0)
                    received.append(buffer, n);
                return received.size() >= answerBytes;
            },
            5000));
        return received.toHex(' ').toUpper();
    }

private:
    int m_fd = -1;
};

// A started emulator.
struct Module
{
    ModuleCore core;
    PtyHost host{core};
    QString error;

    bool start() { return host.start(&error); }
};

} // namespace

class TestEmulatorPty : public QObject
{
    Q_OBJECT

private slots:
    void answersOverPseudoTerminal();
    void dropsUnfinishedCommandOverPseudoTerminal();
    void survivesPanelClosingItsSide();
    void stopHangsUpThePeer();
    void makeLinkReplacesOnlySymbolicLinks();
};

void TestEmulatorPty::answersOverPseudoTerminal()
{
    Module module;
    QVERIFY2(module.start(), qPrintable(module.error));
    QSignalSpy decoded(&module.host, &PtyHost::itemDecoded);
    Port port;
    QVERIFY(port.open(module.host.slavePath()));

    QCOMPARE(port.ask(hex("1B 52 46 1B 49 44"), 5), "00 10 49 56 21");
    QCOMPARE(decoded.size(), 2);
    QCOMPARE(summary(decoded.at(1).at(0).value<DecodedItem>()), QStringLiteral("ID"));
}

void TestEmulatorPty::dropsUnfinishedCommandOverPseudoTerminal()
{
    Module module;
    QVERIFY2(module.start(), qPrintable(module.error));
    QSignalSpy decoded(&module.host, &PtyHost::itemDecoded);
    Port port;
    QVERIFY(port.open(module.host.slavePath()));

    QVERIFY(port.write(hex("1B 4C 49 01")));
    QVERIFY(decoded.wait(5000));
    QCOMPARE(summary(decoded.at(0).at(0).value<DecodedItem>()),
             QStringLiteral("dropped (silence) 1B 4C 49 01"));
    // The next query is understood and answered in full.
    QCOMPARE(port.ask(hex("1B 52 46"), 2), "00 10");
}

void TestEmulatorPty::survivesPanelClosingItsSide()
{
    Module module;
    QVERIFY2(module.start(), qPrintable(module.error));
    QSignalSpy problems(&module.host, &PtyHost::problem);

    for (int session = 0; session < 2; ++session) {
        Port port;
        QVERIFY(port.open(module.host.slavePath()));
        QCOMPARE(port.ask(hex("1B 49 44"), 3), "49 56 21");
        port.close();
        // The panel is gone now; let the emulator see whatever its side reports for that.
        QCoreApplication::processEvents();
    }
    QVERIFY(module.host.isRunning());
    QCOMPARE(problems.size(), 0);
}

void TestEmulatorPty::stopHangsUpThePeer()
{
    Module module;
    QVERIFY2(module.start(), qPrintable(module.error));
    Port port;
    QVERIFY(port.open(module.host.slavePath()));

    module.host.stop();
    QVERIFY(!module.host.isRunning());
    pollfd watch{port.fd(), POLLIN, 0};
    QCOMPARE(::poll(&watch, 1, 5000), 1);
    QVERIFY(watch.revents & POLLHUP);
    char byte;
    const ssize_t n = ::read(port.fd(), &byte, 1);
    QVERIFY(n == 0 || (n < 0 && errno == EIO));
}

void TestEmulatorPty::makeLinkReplacesOnlySymbolicLinks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString regular = dir.filePath(QStringLiteral("regular"));
    const QString link = dir.filePath(QStringLiteral("velix"));
    {
        QFile file(regular);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    QVERIFY(QFile::link(regular, link)); // a link left behind by an earlier run

    {
        Module module;
        QVERIFY(!module.host.makeLink(link, &module.error)); // nothing to link to yet
        QVERIFY2(module.start(), qPrintable(module.error));
        QVERIFY(!module.host.makeLink(regular, &module.error));
        QVERIFY(module.error.contains(regular));
        QVERIFY2(module.host.makeLink(link, &module.error), qPrintable(module.error));
        QCOMPARE(QFileInfo(link).symLinkTarget(), module.host.slavePath());

        Port port;
        QVERIFY(port.open(link));
        QCOMPARE(port.ask(hex("1B 52 46"), 2), "00 10");
    }
    struct stat status = {};
    QCOMPARE(::lstat(QFile::encodeName(link).constData(), &status), -1); // removed on exit
    QFile file(regular);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep me"));
}

QTEST_GUILESS_MAIN(TestEmulatorPty)
#include "test_emulator_pty.moc"
