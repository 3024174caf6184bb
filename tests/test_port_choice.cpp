// SPDX-License-Identifier: MIT
// Finding the right port: the virtual modules' announcements and the panel's list of them,
// the port menu, the remembered port, and what the status bar says when a port will not open.
#include "FakePortDevice.h"
#include "PtyPair.h"
#include "app/MainWindow.h"
#include "app/PortMenu.h"
#include "app/StatusBar.h"
#include "app/TrafficLog.h"
#include "app/TrafficMonitor.h"
#include "app/WindowHost.h"
#include "applogic/Settings.h"
#include "demos/RandomSequence.h"
#include "emulator/AnnouncingLink.h"
#include "link/PortProblem.h"
#include "link/PortWatcher.h"
#include "link/QtSerialDevice.h"
#include "link/SerialLink.h"
#include "protocol/BaudRates.h"

#include <QFile>
#include <QInputDialog>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using velix::app::runningEmulators;
using velix::app::VirtualModule;
using velix::emulator::AnnouncingLink;

Q_DECLARE_METATYPE(velix::link::PortError::Kind)

namespace {

// What another user, or a stray file, puts where the panel looks for virtual modules.
enum class Plant {
    None,
    FolderWritableByGroup,
    FolderWritableByOthers,
    FolderOfAnotherUser,
    LinkOfAnotherUser,
    LinkToFile,
    LinkToOtherDevice,
    LinkToPtmx,
    FileNotLink,
};

QStringList devices(const QList<VirtualModule>& modules)
{
    QStringList paths;
    for (const VirtualModule& m : modules)
        paths << m.device;
    return paths;
}

QAction* actionNamed(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The window's line and its port menu on a link that has no port open yet, with the runtime
// folder of this test.
struct Bar
{
    QTemporaryDir runtime;
    velix::link::SerialLink link{new velix::link::QtSerialDevice, velix::protocol::kStartBaudRate};
    velix::link::PortWatcher watcher{link};
    velix::app::StatusBar bar{link, watcher};

    Bar() { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())); }
    ~Bar() { qunsetenv("XDG_RUNTIME_DIR"); }
    QMenu& menu()
    {
        emit bar.portMenu()->aboutToShow();
        return *bar.portMenu();
    }
};

} // namespace

Q_DECLARE_METATYPE(Plant)

class TestPortChoice : public QObject
{
    Q_OBJECT
private slots:
    void announcementsTakeFreeNumbers();
    void emulatorProgramAnnouncesItself();
    void menuListsVirtualModules();
    void onlyTheUsersOwnAnnouncementsCount_data();
    void onlyTheUsersOwnAnnouncementsCount();
    void typedPathIsChosen();
    void settingsKeepThePortAndSurviveBadFiles();
    void settingsPassOverWhatIsNoFile_data();
    void settingsPassOverWhatIsNoFile();
    void refusedOpenSaysWhatToDo_data();
    void refusedOpenSaysWhatToDo();
};

// A link left by a killed emulator keeps its number but is not listed; two emulators never
// share a name, and each takes its own away when it ends.
void TestPortChoice::announcementsTakeFreeNumbers()
{
    QTemporaryDir folder;
    QVERIFY(QFile::link(QStringLiteral("/dev/pts/nonexistent"),
                        folder.filePath(QStringLiteral("velix-emulator-1"))));
    PtyPair a, b;
    auto first = std::make_unique<AnnouncingLink>(folder.path());
    AnnouncingLink second(folder.path());
    QVERIFY(first->announce(a.slavePath()));
    QVERIFY(second.announce(b.slavePath()));
    QCOMPARE(first->path(), folder.filePath(QStringLiteral("velix-emulator-2")));
    QCOMPARE(second.path(), folder.filePath(QStringLiteral("velix-emulator-3")));
    QCOMPARE(devices(runningEmulators(folder.path())), (QStringList{a.slavePath(), b.slavePath()}));

    first.reset();
    QCOMPARE(devices(runningEmulators(folder.path())), QStringList{b.slavePath()});
    // Announcing again (a new terminal after a hang-up) replaces the old link.
    QVERIFY(second.announce(a.slavePath()));
    QCOMPARE(second.path(), folder.filePath(QStringLiteral("velix-emulator-2")));
    QCOMPARE(devices(runningEmulators(folder.path())), QStringList{a.slavePath()});

    // No runtime folder: nothing announced, nothing to complain about, nothing listed.
    AnnouncingLink nowhere{QString()};
    QVERIFY(nowhere.announce(a.slavePath()));
    QVERIFY(nowhere.path().isEmpty());
    QVERIFY(runningEmulators(QString()).isEmpty());
}

void TestPortChoice::emulatorProgramAnnouncesItself()
{
    QTemporaryDir runtime;
    QProcess emulator;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    emulator.setProcessEnvironment(env);
    emulator.start(QStringLiteral(VELIX_EMULATOR), {QStringLiteral("--headless")});
    QVERIFY(emulator.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(emulator.canReadLine(), 10000);
    const QString pts = QString::fromUtf8(emulator.readLine()).trimmed();
    QCOMPARE(devices(runningEmulators(runtime.path())), QStringList{pts});

    emulator.terminate();
    QVERIFY(emulator.waitForFinished());
    QCOMPARE(emulator.exitCode(), 0);
    QVERIFY(QDir(runtime.path()).isEmpty(QDir::System | QDir::AllEntries | QDir::NoDotAndDotDot));
}

// Two clicks: the menu names the running emulator, and choosing it opens its terminal and
// tells the window to remember it.
void TestPortChoice::menuListsVirtualModules()
{
    Bar b;
    PtyPair pty;
    AnnouncingLink announcement(b.runtime.path());
    QVERIFY(announcement.announce(pty.slavePath()));
    QSignalSpy chosen(&b.bar, &velix::app::StatusBar::portChosen);
    QMenu& menu = b.menu();
    QAction* entry =
        actionNamed(menu, QStringLiteral("VELIX 에뮬레이터 (%1)").arg(pty.slavePath()));
    QVERIFY(entry);
    QVERIFY(!entry->isChecked());
    // The menu is a window of its own, which no exchange holds back: a choice made while one
    // runs would carry it on over another port.
    b.link.beginExchange();
    entry->trigger();
    QVERIFY(!b.link.isOpen());
    QVERIFY(b.bar.message().contains(QStringLiteral("모듈과 주고받는 중")));
    b.link.endExchange();
    entry->trigger();
    QVERIFY(b.link.isOpen());
    QCOMPARE(b.link.portName(), pty.slavePath());
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), pty.slavePath());
    QVERIFY(actionNamed(b.menu(), QStringLiteral("VELIX 에뮬레이터 (%1)").arg(pty.slavePath()))
                ->isChecked());
}

void TestPortChoice::onlyTheUsersOwnAnnouncementsCount_data()
{
    QTest::addColumn<Plant>("plant");
    QTest::addColumn<bool>("listed");
    QTest::newRow("own link to a pseudo-terminal") << Plant::None << true;
    QTest::newRow("folder writable by its group") << Plant::FolderWritableByGroup << false;
    QTest::newRow("folder writable by others") << Plant::FolderWritableByOthers << false;
    QTest::newRow("folder of another user") << Plant::FolderOfAnotherUser << false;
    QTest::newRow("link of another user") << Plant::LinkOfAnotherUser << false;
    QTest::newRow("link to a file") << Plant::LinkToFile << false;
    QTest::newRow("link to another device") << Plant::LinkToOtherDevice << false;
    QTest::newRow("link to ptmx") << Plant::LinkToPtmx << false;
    QTest::newRow("file, not a link") << Plant::FileNotLink << false;
}

// The start and the port menu list what this finds, and the start opens it and sets its line
// mode: a link another user could plant, or one leading anywhere but to a pseudo-terminal,
// must not count.
void TestPortChoice::onlyTheUsersOwnAnnouncementsCount()
{
    QFETCH(Plant, plant);
    QFETCH(bool, listed);
    const bool needsRoot = plant == Plant::FolderOfAnotherUser || plant == Plant::LinkOfAnotherUser;
    if (needsRoot && ::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    constexpr uid_t kNobody = 65534;
    QTemporaryDir runtime; // the user's own, 0700
    const QByteArray folder = QFile::encodeName(runtime.path());
    PtyPair pty;
    const QString name = runtime.filePath(QStringLiteral("velix-emulator-1"));
    QString target = pty.slavePath();
    if (plant == Plant::LinkToFile) {
        target = runtime.filePath(QStringLiteral("plain"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (plant == Plant::LinkToOtherDevice) {
        target = QStringLiteral("/dev/null");
    } else if (plant == Plant::LinkToPtmx) {
        target = QStringLiteral("/dev/pts/ptmx");
    }
    if (plant == Plant::FileNotLink) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QFile::encodeName(target));
    } else {
        QVERIFY(QFile::link(target, name));
    }
    if (plant == Plant::FolderWritableByGroup)
        QCOMPARE(::chmod(folder.constData(), 0770), 0);
    if (plant == Plant::FolderWritableByOthers)
        QCOMPARE(::chmod(folder.constData(), 0703), 0);
    if (plant == Plant::FolderOfAnotherUser)
        QCOMPARE(::chown(folder.constData(), kNobody, kNobody), 0);
    if (plant == Plant::LinkOfAnotherUser)
        QCOMPARE(::lchown(QFile::encodeName(name).constData(), kNobody, kNobody), 0);
    QCOMPARE(devices(runningEmulators(runtime.path())),
             listed ? QStringList{pty.slavePath()} : QStringList{});
}

// Any path can be typed: here a symbolic link to a terminal, as the emulator's --link makes.
// A path that does not open is said and not remembered.
void TestPortChoice::typedPathIsChosen()
{
    Bar b;
    PtyPair pty;
    const QString linkPath = b.runtime.filePath(QStringLiteral("velix"));
    QVERIFY(QFile::link(pty.slavePath(), linkPath));
    QSignalSpy chosen(&b.bar, &velix::app::StatusBar::portChosen);
    const auto typeIn = [&b](const QString& text) {
        QTimer::singleShot(0, [text] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->setTextValue(text);
            dialog->accept();
        });
        QAction* entry = nullptr;
        for (QAction* action : b.menu().actions()) {
            if (action->objectName() == QStringLiteral("portPathEntry"))
                entry = action;
        }
        QVERIFY(entry);
        entry->trigger();
    };
    typeIn(QStringLiteral("  ") + linkPath + QStringLiteral(" "));
    QVERIFY(b.link.isOpen());
    QCOMPARE(b.link.portName(), linkPath);
    QCOMPARE(chosen.size(), 1);
    // The port in use stays in the menu though the system lists no such port.
    QVERIFY(actionNamed(b.menu(), linkPath)->isChecked());

    typeIn(b.runtime.filePath(QStringLiteral("nothing")));
    QVERIFY(!b.link.isOpen());
    QCOMPARE(chosen.size(), 1);
    QVERIFY(b.bar.portText().contains(QStringLiteral("장치가 없습니다")));
}

void TestPortChoice::settingsKeepThePortAndSurviveBadFiles()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("velix-panel.ini"));
    {
        velix::applogic::Settings settings(file);
        QVERIFY(settings.port().isEmpty());
        settings.setPort(QStringLiteral("/dev/ttyUSB1"));
    }
    QCOMPARE(velix::applogic::Settings(file).port(), QStringLiteral("/dev/ttyUSB1"));
    velix::applogic::Settings(file).reset();
    QVERIFY(velix::applogic::Settings(file).port().isEmpty());

    // Garbage reads as nothing remembered; a file that cannot be written loses the change.
    QFile garbage(file);
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray::fromHex("00ff5b5b5b706f72740a3d"));
    garbage.close();
    QVERIFY(velix::applogic::Settings(file).port().isEmpty());
    const QString unwritable = file + QStringLiteral("/below-a-file.ini");
    velix::applogic::Settings(unwritable).setPort(QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(velix::applogic::Settings(unwritable).port().isEmpty());
}

void TestPortChoice::settingsPassOverWhatIsNoFile_data()
{
    QTest::addColumn<bool>("pipe");
    QTest::newRow("pipe") << true;
    QTest::newRow("folder") << false;
}

// A pipe where the settings live held the panel before its window appeared. What is there is
// neither read nor replaced, what the run changes lasts for the run, and the window says so,
// in the status bar and in the traffic monitor.
void TestPortChoice::settingsPassOverWhatIsNoFile()
{
    QFETCH(bool, pipe);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velix-panel.ini"));
    const QByteArray native = QFile::encodeName(path);
    if (pipe)
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    else
        QCOMPARE(::mkdir(native.constData(), 0700), 0);

    velix::applogic::Settings settings(path);
    QCOMPARE(settings.fileState(), velix::applogic::Settings::FileState::NotAFile);
    QVERIFY(settings.port().isEmpty());
    settings.setPort(QStringLiteral("/dev/ttyUSB1"));
    QCOMPARE(settings.port(), QStringLiteral("/dev/ttyUSB1"));
    struct stat info
    {
    };
    QCOMPARE(::lstat(native.constData(), &info), 0);
    QVERIFY(pipe ? S_ISFIFO(info.st_mode) : S_ISDIR(info.st_mode));

    velix::link::SerialLink link(new FakePortDevice, velix::protocol::kStartBaudRate);
    velix::demos::RandomSequence random;
    velix::app::WindowHost host(link, random, settings);
    host.start({QStringLiteral("/dev/ttyFAKE0")});
    QVERIFY(host.window()->statusBarWidget()->message().contains(path));
    velix::app::TrafficLog& log = host.window()->trafficMonitor()->log();
    log.flush();
    bool logged = false;
    for (int row = 0; row < log.rowCount(); ++row)
        logged = logged || (log.line(row).told && log.line(row).meaning().contains(path));
    QVERIFY(logged);
}

void TestPortChoice::refusedOpenSaysWhatToDo_data()
{
    using Kind = velix::link::PortError::Kind;
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("group"); // the device's group, -1 for the one it is made with
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QString>("notSaid");
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = QStringLiteral("$USER");
    // A group that is not dialout, which root may give the device; anyone else their own.
    const gid_t other = geteuid() == 0 ? 10 : getegid();
    const group* entry = getgrgid(other);
    const QString otherName =
        entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(other);
    QTest::newRow("device of another group")
        << Kind::NoPermission << int(other)
        << QStringList{QStringLiteral("권한"),
                       QStringLiteral("sudo adduser %1 %2").arg(user, otherName),
                       QStringLiteral("다시 로그인")}
        << QStringLiteral("dialout");
    // Joining root is no advice, and joining dialout would not help either.
    QTest::newRow("device of root alone")
        << Kind::NoPermission << 0
        << QStringList{QStringLiteral("권한"), QStringLiteral("root"), QStringLiteral("관리자")}
        << QStringLiteral("adduser");
    QTest::newRow("held by another program")
        << Kind::InUse << -1 << QStringList{QStringLiteral("다른 프로그램")}
        << QStringLiteral("adduser");
}

void TestPortChoice::refusedOpenSaysWhatToDo()
{
    QFETCH(velix::link::PortError::Kind, kind);
    QFETCH(int, group);
    QFETCH(QStringList, said);
    QFETCH(QString, notSaid);
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("ttyUSB0"));
    QFile file(device);
    QVERIFY(file.open(QIODevice::WriteOnly));
    if (group >= 0 && chown(QFile::encodeName(device).constData(), uid_t(-1), gid_t(group)) != 0)
        QSKIP("only root can give a file to root's group");
    // Asked by the device's own path and by a link to it, as /dev/serial/by-id/ names it.
    const QString link = dir.filePath(QStringLiteral("usb-FTDI_FT232R-if00-port0"));
    QVERIFY(QFile::link(device, link));
    for (const QString& port : {device, link}) {
        const QString text =
            velix::link::describe({kind, QStringLiteral("Permission denied")}, port);
        for (const QString& part : said)
            QVERIFY2(text.contains(part), qPrintable(text));
        QVERIFY2(!text.contains(notSaid), qPrintable(text));
    }
}

QTEST_MAIN(TestPortChoice)
#include "test_port_choice.moc"
