// SPDX-License-Identifier: MIT
// The emulator on a real pseudo-terminal: answers, a command cut short, the panel closing
// and reopening its side, the cable pulled, the --link symbolic link, a whole download, and
// bytes taken at the pace of the rate the panel set.
#include "emulator/LineRate.h"
#include "emulator/PtyHost.h"
#include "module/ModuleCore.h"
#include "protocol/Decoder.h"
#include "protocol/ItemLog.h"

#include "protocol/ModuleText.h"
#include "protocol/Packet.h"

#include "Hex.h"
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "BmpFixture.h"
#include "ItemSummary.h"
#include "WhyNot.h"

using velix::emulator::PtyHost;
using velix::module::DownloadState;
using velix::module::ModuleCore;
using velix::protocol::DecodedItem;

namespace {

// Something that moves a file onto a path the moment after the emulator has looked at it:
// the test's stand-in for another program acting between a check and what follows it.
struct MoveAfterLook
{
    QByteArray path;   // the path looked at
    QByteArray source; // what is moved onto it then, once
} moveAfterLook;

} // namespace

// Every lstat of the process comes here; armed, it lets the look see what was there and then
// moves the file in.
extern "C" int lstat(const char* __restrict path, struct stat* __restrict status) noexcept
{
    const int result = ::fstatat(AT_FDCWD, path, status, AT_SYMLINK_NOFOLLOW);
    if (!moveAfterLook.path.isEmpty() && moveAfterLook.path == path) {
        ::rename(moveAfterLook.source.constData(), path);
        moveAfterLook = {};
    }
    return result;
}

namespace {

// The panel's end of the line: raw, at the module's start rate of 19200 unless the test
// changes it, not our controlling terminal, closed however the test ends.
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
        ::cfsetspeed(&settings, B19200);
        return ::tcsetattr(m_fd, TCSANOW, &settings) == 0;
    }

    bool setRate(speed_t rate)
    {
        termios settings{};
        return ::tcgetattr(m_fd, &settings) == 0 && ::cfsetspeed(&settings, rate) == 0 &&
               ::tcsetattr(m_fd, TCSANOW, &settings) == 0;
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

// A folder with a file to keep and, beside it, a link an earlier run left behind.
struct LeftLink
{
    QTemporaryDir dir;
    QString kept = dir.filePath(QStringLiteral("regular"));
    QString link = dir.filePath(QStringLiteral("velix"));

    bool make(const QString& target)
    {
        return dir.isValid() && writeFile(kept, "keep me") && QFile::link(target, link);
    }
};

// A started emulator.
struct Module
{
    ModuleCore core;
    PtyHost host{core};
    QString error; // what the last failed step said

    bool done(const velix::base::Result<void>& step)
    {
        error = whyNot(step);
        return step.ok();
    }
    bool start() { return done(host.start()); }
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
    void makeLinkKeepsAFileMovedInAfterTheLook();
    void downloadOverPseudoTerminal();
    void closingMidDownloadIsReported();
    void readsTheRateThePanelSet_data();
    void readsTheRateThePanelSet();
    void takesBytesAtTheLinePace();
    void pacingOffTakesTheRestAtOnce();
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
    LeftLink folder;
    QVERIFY(folder.make(folder.kept));
    const QString& regular = folder.kept;
    const QString& link = folder.link;

    {
        Module module;
        QVERIFY(!module.done(module.host.makeLink(link))); // nothing to link to yet
        QVERIFY2(module.start(), qPrintable(module.error));
        QVERIFY(!module.done(module.host.makeLink(regular)));
        QVERIFY(module.error.contains(regular));
        QVERIFY2(module.done(module.host.makeLink(link)), qPrintable(module.error));
        QCOMPARE(QFileInfo(link).symLinkTarget(), module.host.slavePath());

        Port port;
        QVERIFY(port.open(link));
        QCOMPARE(port.ask(hex("1B 52 46"), 2), "00 10");
    }
    struct stat status = {};
    QCOMPARE(::lstat(QFile::encodeName(link).constData(), &status), -1); // removed on exit
    QCOMPARE(readFile(regular), QByteArray("keep me"));
}

// A file that takes the place of the old link between the emulator's look at it and the
// new link going in comes out again unharmed, and the emulator says it left it alone.
void TestEmulatorPty::makeLinkKeepsAFileMovedInAfterTheLook()
{
    LeftLink folder;
    QVERIFY(folder.make(QStringLiteral("/dev/null")));
    const QString& link = folder.link;
    Module module;
    QVERIFY2(module.start(), qPrintable(module.error));
    moveAfterLook = {QFile::encodeName(link), QFile::encodeName(folder.kept)};
    const bool made = module.done(module.host.makeLink(link));
    QVERIFY(moveAfterLook.path.isEmpty()); // the file did move in
    QVERIFY(!made);
    QVERIFY2(module.error.contains(QStringLiteral("심볼릭 링크가 아닌")), qPrintable(module.error));
    QVERIFY(!QFileInfo(link).isSymLink());
    QCOMPARE(readFile(link), QByteArray("keep me"));
    // Nothing of the attempt is left beside it.
    QCOMPARE(
        QDir(folder.dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("velix")});
}

// The panel's side of a whole download, byte for byte: each step waits for its answer.
void TestEmulatorPty::downloadOverPseudoTerminal()
{
    Module module;
    QVERIFY2(module.start(), qPrintable(module.error));
    QSignalSpy decoded(&module.host, &PtyHost::itemDecoded);
    QSignalSpy warnings(&module.host, &PtyHost::warning);
    Port port;
    QVERIFY(port.open(module.host.slavePath()));

    // Two records (16 x 2 and 32 x 75 dots), the end marker: 328 bytes, two blocks.
    QByteArray file = hex("08 00 00 00 10 00 02 00 01 02 03 04 05 06 07 08");
    file += hex("A2 00 00 00 20 00 4B 00") + QByteArray(300, '\x1b') + hex("FF FF FF FF");
    const QByteArray sent = file + QByteArray(512 - file.size(), '\0');

    QCOMPARE(port.ask(hex("1B 56 45 77 74 76 67 6C 75 6D"), 1), "4B");
    QCOMPARE(port.ask(hex("02 00") + "ErasE", 1), "4B");
    QCOMPARE(port.ask(sent.left(256) + "WritE", 1), "4B");
    QCOMPARE(port.ask(sent.mid(256) + "WritE", 1), "4B");

    QCOMPARE(module.core.downloadedFile(), sent);
    QCOMPARE(module.core.downloadProgress().state, DownloadState::Complete);
    QCOMPARE(module.core.downloadProgress().readyAnswers, 3);
    QCOMPARE(module.core.images().size(), 2u);
    QCOMPARE(module.core.images()[1].width, 32);
    QCOMPARE(module.core.images()[1].pixels, QByteArray(300, '\x1b'));
    QTRY_COMPARE(decoded.size(), 5);
    QStringList lines;
    for (const QList<QVariant>& signal : decoded)
        lines << velix::protocol::describe(signal.at(0).value<DecodedItem>());
    QCOMPARE(lines, (QStringList{"다운로드 요청", "다운로드 지우기: 블록 2개 → 이미지 메모리 지움",
                                 "다운로드 블록 1/2", "다운로드 블록 2/2",
                                 "다운로드 끝: 블록 2개, 512바이트 → 이미지 2개 저장"}));
    QCOMPARE(warnings.size(), 0);
}

void TestEmulatorPty::closingMidDownloadIsReported()
{
    Module module;
    QVERIFY2(module.start(), qPrintable(module.error));
    QSignalSpy decoded(&module.host, &PtyHost::itemDecoded);
    Port port;
    QVERIFY(port.open(module.host.slavePath()));

    QCOMPARE(port.ask(hex("1B 56 45 77 74 76 67 6C 75 6D"), 1), "4B");
    QCOMPARE(port.ask(hex("02 00") + "ErasE", 1), "4B");
    QVERIFY(port.write(QByteArray(100, 'x')));
    QTRY_COMPARE(module.host.bytesTaken(), 117);

    module.host.stop();
    QCOMPARE(summary(decoded.last().at(0).value<DecodedItem>()),
             QStringLiteral("aborted (closed) 0/2"));
    QCOMPARE(module.core.downloadProgress().state, DownloadState::Aborted);
    QVERIFY(module.core.images().empty());
}

void TestEmulatorPty::readsTheRateThePanelSet_data()
{
    QTest::addColumn<int>("rate");
    // 28800 and 76800 have no constant of their own; the port sets them as plain numbers.
    for (int rate : {2400, 28800, 76800, 230400})
        QTest::addRow("%d", rate) << rate;
}

void TestEmulatorPty::readsTheRateThePanelSet()
{
    QFETCH(int, rate);
    Module module;
    QVERIFY2(module.start(), qPrintable(module.error));
    Port watcher; // another descriptor of the same terminal, as the emulator holds one
    QVERIFY(watcher.open(module.host.slavePath()));

    QSerialPort panel(module.host.slavePath());
    QVERIFY2(panel.open(QIODevice::ReadWrite), qPrintable(panel.errorString()));
    QVERIFY(panel.setBaudRate(rate));
    QCOMPARE(velix::emulator::terminalRate(watcher.fd()), std::optional<int>(rate));
}

// At 2400 baud a real line carries 240 bytes a second, and so does the emulator take them.
// When the panel's rate and the module's part, it says so once and decodes on.
void TestEmulatorPty::takesBytesAtTheLinePace()
{
    Module module;
    QVERIFY2(module.start(), qPrintable(module.error));
    QSignalSpy warnings(&module.host, &PtyHost::warning);
    QSignalSpy decoded(&module.host, &PtyHost::itemDecoded);
    Port port;
    QVERIFY(port.open(module.host.slavePath()));

    QVERIFY(port.write(hex("1B 52 53 00"))); // both sides change rate, as the panel does it
    QTRY_COMPARE(module.core.baudRate(), 2400);
    QVERIFY(port.setRate(B2400));

    const qint64 before = module.host.bytesTaken();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(port.write(QByteArray(240, 'a')));
    QTRY_COMPARE_WITH_TIMEOUT(module.host.bytesTaken() - before, 240, 10000);
    // The line needs 1000 ms for them, the first arriving after 4 ms.
    QVERIFY2(clock.elapsed() >= 950, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(warnings.size(), 0);

    QVERIFY(port.setRate(B9600)); // the panel alone changes its rate
    QVERIFY(port.write("b"));
    QTRY_COMPARE(summary(decoded.last().at(0).value<DecodedItem>()), QStringLiteral("text \"b\""));
    QVERIFY(port.write("d"));
    QTRY_COMPARE(summary(decoded.last().at(0).value<DecodedItem>()), QStringLiteral("text \"d\""));
    QCOMPARE(warnings.size(), 1);
    const QString warning = warnings.at(0).at(0).toString();
    QVERIFY2(warning.contains("9600") && warning.contains("2400"), qPrintable(warning));
}

// Pacing switched off while bytes are still crossing: the rest is taken at once, and later
// bytes too, never left waiting for a line that is no longer paced.
void TestEmulatorPty::pacingOffTakesTheRestAtOnce()
{
    Module module;
    QVERIFY2(module.start(), qPrintable(module.error));
    Port port;
    QVERIFY(port.open(module.host.slavePath()));
    QVERIFY(port.setRate(B2400));
    QVERIFY(port.write(QByteArray(240, 'a')));
    QTRY_VERIFY(module.host.bytesTaken() > 0);
    QVERIFY(module.host.bytesTaken() < 240);
    module.host.setPacing(false);
    QTRY_COMPARE(module.host.bytesTaken(), qint64(240));
    QVERIFY(port.write(QByteArray(10, 'b')));
    QTRY_COMPARE(module.host.bytesTaken(), qint64(250));
}

QTEST_GUILESS_MAIN(TestEmulatorPty)
#include "test_emulator_pty.moc"
