// SPDX-License-Identifier: MIT
// The window's place under a real window manager: language switches and restarts leave the
// window where it was, and a place that would hide part of it is not taken. The other tests
// run offscreen, where no window has a frame, so a place that forgets the frame cannot show
// there; this one starts its own X server (Xvfb) and window manager (openbox).
#include "FakePortDevice.h"
#include "app/MainWindow.h"
#include "app/WindowHost.h"
#include "app/WindowOnScreen.h"
#include "applogic/Settings.h"
#include "demos/RandomSequence.h"
#include "link/SerialLink.h"
#include "protocol/BaudRates.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The virtual screen's size: larger than the window, so it has room to walk.
constexpr int kScreenWidth = 1600, kScreenHeight = 1000;

pid_t spawn(const QByteArray& program, const QList<QByteArray>& arguments, int keepFd = -1)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The child: quiet, with nothing of the test's open but the one descriptor it needs.
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) {
        if (fd != keepFd)
            close(fd);
    }
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (const QByteArray& a : arguments)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    execv(program.constData(), argv.data());
    _exit(127);
}

void stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// An X server and a window manager of the test's own, started before the application so
// that it connects to them. Says why not when Xvfb or openbox is not installed.
class Desktop
{
public:
    Desktop()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString wm = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (xvfb.isEmpty() || wm.isEmpty()) {
            m_missing = QStringLiteral("needs Xvfb and openbox (Debian: xvfb, openbox)");
            return;
        }
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            m_missing = QStringLiteral("no pipe for Xvfb's display number");
            return;
        }
        // -displayfd: the server takes a free display and writes its number when it is ready.
        m_server = spawn(QFile::encodeName(xvfb),
                         {"-displayfd", QByteArray::number(pipeFds[1]), "-screen", "0",
                          QByteArrayLiteral("%1x%2x24")
                              .replace("%1", QByteArray::number(kScreenWidth))
                              .replace("%2", QByteArray::number(kScreenHeight)),
                          "-nolisten", "tcp"},
                         pipeFds[1]);
        close(pipeFds[1]);
        QByteArray number;
        char c = 0;
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number.append(c);
        close(pipeFds[0]);
        if (number.isEmpty()) {
            m_missing = QStringLiteral("Xvfb did not start");
            return;
        }
        qputenv("DISPLAY", ":" + number);
        qputenv("QT_QPA_PLATFORM", "xcb");
        m_wmProgram = QFile::encodeName(wm);
        startWindowManager();
    }
    ~Desktop()
    {
        stop(m_wm);
        stop(m_server);
    }
    QString missing() const { return m_missing; }
    // Starts the window manager again when it has gone (it may give up on a display that
    // answered it too slowly).
    void keepWindowManager()
    {
        if (m_wm > 0 && waitpid(m_wm, nullptr, WNOHANG) == m_wm)
            startWindowManager();
    }

private:
    void startWindowManager() { m_wm = spawn(m_wmProgram, {"--sm-disable"}); }

    QString m_missing;
    QByteArray m_wmProgram;
    pid_t m_server = -1;
    pid_t m_wm = -1;
};

Desktop* desktop = nullptr;

// Waits until the window manager has framed the window, it shows, and Qt knows where. The
// wait ends as soon as it has; the limit only says when to give up.
bool settled(const QWidget* window, int limitMs = 10000)
{
    return QTest::qWaitFor(
        [window] {
            const QWindow* native = window->windowHandle();
            return window->isVisible() && native && native->isExposed() &&
                   !native->frameMargins().isNull() && native->geometry().size() == window->size();
        },
        limitMs);
}

// Where the window's client area stands on the screen, as the window manager has it.
QPoint cornerOf(const QWidget* window)
{
    return window->windowHandle()->geometry().topLeft();
}

struct Panel
{
    QTemporaryDir home;
    QString file = home.filePath(QStringLiteral("velix-panel.ini"));
};

// One run of the panel on a recording port, as main() starts it, reading `file`.
struct Run
{
    velix::applogic::Settings settings;
    velix::link::SerialLink link{new FakePortDevice, velix::protocol::kStartBaudRate};
    velix::demos::RandomSequence random;
    velix::app::WindowHost host{link, random, settings};

    explicit Run(const QString& file) : settings(file)
    {
        host.start({QStringLiteral("/dev/ttyFAKE0")});
    }
};

} // namespace

class TestWindowPlace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void switchesKeepThePlace();
    void restartsKeepThePlace();
    void placeOffScreenIsNotTaken();
};

void TestWindowPlace::initTestCase()
{
    if (!desktop->missing().isEmpty())
        QSKIP(qPrintable(desktop->missing()));
    // The window manager is up once it frames a window; its first start takes a while, longer
    // on a machine busy with the other tests. A window shown while it was still starting may
    // be passed over: shown again, it is a new request the manager cannot miss.
    QWidget probe;
    probe.resize(200, 100);
    bool framed = false;
    for (int attempt = 0; attempt < 6 && !framed; ++attempt) {
        desktop->keepWindowManager();
        probe.hide();
        probe.show();
        framed = settled(&probe, 10000);
    }
    QVERIFY(framed);
}

void TestWindowPlace::switchesKeepThePlace()
{
    Panel panel;
    velix::applogic::Settings(panel.file).setWindowPlace({QRect(140, 90, 10, 10), {}});
    Run run(panel.file);
    QVERIFY(settled(run.host.window()));
    QTRY_COMPARE(cornerOf(run.host.window()), QPoint(140, 90));
    for (int i = 0; i < 5; ++i) {
        run.host.switchLanguage();
        QVERIFY(settled(run.host.window()));
        QTRY_COMPARE(cornerOf(run.host.window()), QPoint(140, 90));
    }
}

void TestWindowPlace::restartsKeepThePlace()
{
    Panel panel;
    velix::applogic::Settings(panel.file).setWindowPlace({QRect(210, 130, 10, 10), {}});
    for (int i = 0; i < 6; ++i) {
        Run run(panel.file);
        QVERIFY(settled(run.host.window()));
        QTRY_COMPARE(cornerOf(run.host.window()), QPoint(210, 130));
        // Closing writes the place down, as the user ending the panel does.
        QVERIFY(run.host.window()->close());
    }
}

// Saved on a larger screen: at that place the status bar would be out of view.
void TestWindowPlace::placeOffScreenIsNotTaken()
{
    Panel panel;
    velix::applogic::Settings(panel.file)
        .setWindowPlace({QRect(kScreenWidth - 300, kScreenHeight - 200, 876, 620),
                         QRect(kScreenWidth - 301, kScreenHeight - 221, 878, 641)});
    Run run(panel.file);
    QVERIFY(settled(run.host.window()));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const auto frame = [&] { return run.host.window()->windowHandle()->frameGeometry(); };
    QTRY_VERIFY2(area.contains(frame()), qPrintable(QStringLiteral("window at %1,%2 %3x%4")
                                                        .arg(frame().x())
                                                        .arg(frame().y())
                                                        .arg(frame().width())
                                                        .arg(frame().height())));
}

int main(int argc, char* argv[])
{
    Desktop here;
    desktop = &here;
    QApplication app(argc, argv);
    TestWindowPlace test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_place.moc"
