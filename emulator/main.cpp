// SPDX-License-Identifier: MIT
// velix-emulator: a virtual VELIX module on a pseudo-terminal.

#include "base/ProcessSignals.h"
#include "base/ProgramStart.h"
#include "base/QtMessages.h"
#include "base/ScaleOption.h"
#include "base/UiText.h"
#include "emulator/AnnouncingLink.h"
#include "emulator/EmulatorWindow.h"
#include "emulator/FaultOptions.h"
#include "emulator/LcdView.h"
#include "emulator/PtyHost.h"
#include "module/ModuleCore.h"
#include "module/ScreenPng.h"
#include "protocol/Announcement.h"
#include "protocol/ItemLog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using velix::base::printLine;
namespace base = velix::base;

struct Options
{
    QString linkPath;
    bool log = false;
    bool pacing = true;
    QString snapshotPath;
    double scale = 0; // 0: 2, or what fits beside the panel
    bool invertImages = false;
    int beside = 0;
    velix::emulator::FaultPlan faults;
};

constexpr int kMaxBeside = 16384;

// The largest scale up to 2 at which the window fits left of a window of that width centred
// on the screen; never below 1.
double scaleBeside(int centredWidth)
{
    constexpr int kMargins = 30; // the window's frame and layout around the screen
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 2;
    const int room = screen->availableGeometry().width() / 2 - centredWidth / 2 - kMargins;
    return std::clamp(room / double(LcdView::kWidth), 1.0, 2.0);
}

// Puts the window just left of a window of that width centred on the screen (as the panel
// centres itself), or at the left edge when there is no room.
void placeBeside(QWidget& window, int centredWidth)
{
    const QRect area = window.screen()->availableGeometry();
    const int left = area.center().x() - centredWidth / 2 - window.frameGeometry().width() - 8;
    window.move(std::max(area.left(), left), area.top() + 40);
}

// The emulator's own options, described in the chosen language.
void addOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        base::ui("가상 VELIX 모듈. 첫 줄에 패널이 열 가상 단자의 경로를 씁니다."));
    const QCommandLineOption link(QStringLiteral("link"),
                                  base::ui("가상 단자로 가는 심볼릭 링크를 PATH에 만듭니다 "
                                           "(끝날 때 지웁니다)."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption log(QStringLiteral("log"),
                                 base::ui("받은 명령마다 한 줄씩 표준 출력에 씁니다."));
    const QCommandLineOption headless(QStringLiteral("headless"),
                                      base::ui("창 없이 실행합니다 (시험, 스크립트용)."));
    const QCommandLineOption noPacing(
        QStringLiteral("no-pacing"),
        base::ui("바이트를 오는 대로 곧바로 받습니다. 없으면 실제 선처럼 패널이 단자에 "
                 "정한 속도(바이트당 10비트)보다 빨리 받지 않습니다 (시험, 벤치마크용)."));
    const QCommandLineOption snapshot(
        QStringLiteral("snapshot"),
        base::ui("SIGUSR1을 받을 때와 끝날 때 320 x 240 화면을 점 하나하나 그대로 PNG로 "
                 "PATH에 씁니다."),
        QStringLiteral("PATH"));
    const QCommandLineOption scale(QStringLiteral("scale"),
                                   base::ui("창에서 점 하나를 N x N 화소로 보입니다 "
                                            "(1~8, 기본 2; --beside와 함께면 옆에 맞는 "
                                            "크기, 2까지)."),
                                   QStringLiteral("N"));
    const QCommandLineOption invert(
        QStringLiteral("invert-images"),
        base::ui("다운로드한 그림의 1 비트를 검은 점으로 봅니다 (흰색을 먼저 저장한 "
                 "그림용)."));
    const QCommandLineOption beside(
        QStringLiteral("beside"),
        base::ui("창을 화면 가운데 놓인 너비 W의 창(패널) 왼쪽에 놓습니다."), QStringLiteral("W"));
    parser.addOptions({link, log, headless, noPacing, snapshot, scale, invert, beside});
    parser.addOptions(velix::emulator::FaultOptions().options());
}

// The options as read by the parser; nothing, with the reason said as for any wrong option,
// when a value is out of its range.
std::optional<Options> readOptions(const QCommandLineParser& parser)
{
    const QString program = QStringLiteral("velix-emulator");
    const velix::base::Result<velix::emulator::FaultPlan> faults =
        velix::emulator::FaultOptions().read(parser);
    if (!faults) {
        velix::base::refuseOption(program, faults.error());
        return std::nullopt;
    }
    const velix::base::Result<int> scale =
        parser.isSet(QStringLiteral("scale"))
            ? velix::base::readScale(parser.value(QStringLiteral("scale")))
            : velix::base::Result<int>(0);
    if (!scale) {
        velix::base::refuseOption(program, scale.error());
        return std::nullopt;
    }
    // A width in pixels that some screen could hold.
    bool besideOk = true;
    const int beside = parser.isSet(QStringLiteral("beside"))
                           ? parser.value(QStringLiteral("beside")).toInt(&besideOk)
                           : 0;
    if (!besideOk || beside < 0 || beside > kMaxBeside) {
        velix::base::refuseOption(program,
                                  base::ui("--beside %1: 0부터 %2까지의 정수(화소)여야 합니다")
                                      .arg(parser.value(QStringLiteral("beside")))
                                      .arg(kMaxBeside));
        return std::nullopt;
    }
    const auto value = [&parser](const char* name) {
        return parser.value(QString::fromLatin1(name));
    };
    const auto isSet = [&parser](const char* name) {
        return parser.isSet(QString::fromLatin1(name));
    };
    return Options{value("link"),
                   isSet("log"),
                   !isSet("no-pacing"),
                   value("snapshot"),
                   double(scale.value()),
                   isSet("invert-images"),
                   beside,
                   *faults};
}

// A new pseudo-terminal, and the link to it when one is asked for.
base::Result<void> startHost(velix::emulator::PtyHost& host, const QString& linkPath)
{
    if (base::Result<void> started = host.start(); !started || linkPath.isEmpty())
        return started;
    return host.makeLink(linkPath);
}

// A runtime folder where no link can be made costs the panel's list this emulator, nothing
// more: it is said, and the emulator runs on.
void announce(velix::emulator::AnnouncingLink& announcement, const QString& device)
{
    if (const base::Result<void> announced = announcement.announce(device); !announced)
        base::printLine(stderr, announced.error());
}

// After hanging up on purpose the module is plugged in again a second later, on a new
// pseudo-terminal (the link, if any, follows it), so the panel can find it again.
void plugInAgain(velix::emulator::PtyHost& host, const QString& linkPath,
                 velix::emulator::AnnouncingLink& announcement,
                 const std::unique_ptr<EmulatorWindow>& window)
{
    QTimer::singleShot(1000, &host, [&host, linkPath, &announcement, &window] {
        if (const base::Result<void> started = startHost(host, linkPath); !started) {
            base::printLine(stderr, started.error());
            return;
        }
        announce(announcement, host.slavePath());
        base::printLine(stderr, base::ui("다시 연결했습니다: %1").arg(host.slavePath()));
        if (window)
            window->setPtyPath(host.slavePath());
    });
}

} // namespace

int main(int argc, char* argv[])
{
    velix::base::ProcessSignals::block({SIGINT, SIGTERM, SIGUSR1});
    // A reader of --log that goes away must not kill the emulator before it cleans up.
    std::signal(SIGPIPE, SIG_IGN);

    const velix::base::ProgramStart start(QStringLiteral("velix-emulator"), addOptions, argc, argv);
    const bool headless = start.isSet(QStringLiteral("headless"));
    // Text is drawn with the system's fonts, which needs a GUI application even headless.
    std::unique_ptr<QCoreApplication> app;
    if (start.printsOnly()) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else if (headless) {
        // Without a window it is a command-line program, which prints only its own words.
        velix::base::passOnlyQtErrors();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else if (start.hasDisplay()) {
        app = std::make_unique<QApplication>(argc, argv);
        // The icon theme's, where the program is installed; the built-in one otherwise.
        QApplication::setWindowIcon(QIcon::fromTheme(
            QStringLiteral("velix-emulator"), QIcon(QStringLiteral(":/icons/velix-emulator.png"))));
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv); // to say that there is none
    }
    QCoreApplication::setApplicationName(QStringLiteral("velix-emulator"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELIX_VERSION));
    QCommandLineParser parser;
    if (const std::optional<int> status = start.finish(
            parser, !headless, QT_TRID_NOOP("창 없이 쓰려면 --headless 를 붙이십시오.")))
        return *status;
    const std::optional<Options> read = readOptions(parser);
    if (!read)
        return 2;
    const Options& options = *read;

    velix::module::ModuleCore core(options.invertImages);
    const auto takeSnapshot = [&core, &options] {
        if (options.snapshotPath.isEmpty())
            return;
        const base::Result<QByteArray> png = velix::module::snapshotPng(core.display());
        QFile file(options.snapshotPath);
        if (!png || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(*png) != png->size() || !file.flush())
            base::printLine(stderr,
                            base::ui("화면을 %1에 저장하지 못했습니다.").arg(options.snapshotPath));
    };
    velix::base::ProcessSignals processSignals({SIGINT, SIGTERM, SIGUSR1});
    QObject::connect(&processSignals, &velix::base::ProcessSignals::received, app.get(),
                     [&](int number) {
                         if (number == SIGUSR1)
                             takeSnapshot();
                         else
                             QCoreApplication::quit();
                     });

    velix::emulator::PtyHost host(core);
    host.setPacing(options.pacing);
    host.setFaults(options.faults);
    velix::emulator::AnnouncingLink announcement(velix::protocol::announcementFolder());
    std::unique_ptr<EmulatorWindow> window;
    QObject::connect(&host, &velix::emulator::PtyHost::hungUp, app.get(), [&] {
        base::printLine(stderr, base::ui("고장 흉내: 선을 끊었습니다. 1초 뒤 다시 연결합니다."));
        announcement.withdraw();
        plugInAgain(host, options.linkPath, announcement, window);
    });
    if (const base::Result<void> started = startHost(host, options.linkPath); !started) {
        base::printLine(stderr, started.error());
        return 1;
    }
    announce(announcement, host.slavePath());
    // The first line, written only once the link (if any) and the announcement are in place.
    base::printLine(stdout, host.slavePath());

    // Problems and warnings go to stderr whether or not the log is on: they are what a
    // user of the panel needs to know.
    for (auto signal : {&velix::emulator::PtyHost::problem, &velix::emulator::PtyHost::warning})
        QObject::connect(&host, signal, app.get(),
                         [](const QString& message) { base::printLine(stderr, message); });
    if (options.log) {
        QObject::connect(&host, &velix::emulator::PtyHost::itemDecoded, app.get(),
                         [](const velix::protocol::DecodedItem& item) {
                             base::printLine(stdout, velix::protocol::describe(item));
                         });
    }

    if (!headless) {
        const double scale = options.scale > 0    ? options.scale
                             : options.beside > 0 ? scaleBeside(options.beside)
                                                  : 2.0;
        window = std::make_unique<EmulatorWindow>(core.display(), host.slavePath(), scale);
        QObject::connect(&host, &velix::emulator::PtyHost::itemDecoded, window.get(),
                         &EmulatorWindow::showItem);
        QObject::connect(&host, &velix::emulator::PtyHost::problem, window.get(),
                         &EmulatorWindow::showProblem);
        QObject::connect(&host, &velix::emulator::PtyHost::warning, window.get(),
                         &EmulatorWindow::showProblem);
        window->show();
        if (options.beside > 0)
            placeBeside(*window, options.beside);
    }
    const int status = app->exec();
    takeSnapshot();
    return status;
}
