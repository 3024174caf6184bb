// velix-emulator: a virtual VELIX module on a pseudo-terminal.

#include "EmulatorWindow.h"
#include "ItemLog.h"
#include "ModuleCore.h"
#include "PtyHost.h"
#include "TerminationSignals.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// stdout is read by scripts line by line, so every line goes out at once, in UTF-8.
void printLine(FILE* stream, const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// The kind of application has to be chosen before QCommandLineParser can run. Help and
// version need no window either, so they work on a machine without a display.
bool needsNoWindow(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        for (const char* option :
             {"--headless", "-headless", "-h", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

// QApplication aborts without a display; say what to do instead.
bool hasDisplay()
{
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

struct Options
{
    QString linkPath;
    bool log = false;
    bool pacing = true;
};

Options parseOptions(const QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("가상 VELIX 모듈. 첫 줄에 패널이 열 가상 단자의 경로를 씁니다."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption link(QStringLiteral("link"),
                                  QStringLiteral("가상 단자로 가는 심볼릭 링크를 PATH에 만듭니다 "
                                                 "(끝날 때 지웁니다)."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption log(QStringLiteral("log"),
                                 QStringLiteral("받은 명령마다 한 줄씩 표준 출력에 씁니다."));
    const QCommandLineOption headless(QStringLiteral("headless"),
                                      QStringLiteral("창 없이 실행합니다 (시험, 스크립트용)."));
    const QCommandLineOption noPacing(
        QStringLiteral("no-pacing"),
        QStringLiteral("바이트를 오는 대로 곧바로 받습니다. 없으면 실제 선처럼 패널이 단자에 "
                       "정한 속도(바이트당 10비트)보다 빨리 받지 않습니다 (시험, 벤치마크용)."));
    parser.addOptions({link, log, headless, noPacing});
    parser.process(app);
    return {parser.value(link), parser.isSet(log), !parser.isSet(noPacing)};
}

} // namespace

int main(int argc, char* argv[])
{
    TerminationSignals::block();
    // A reader of --log that goes away must not kill the emulator before it cleans up.
    std::signal(SIGPIPE, SIG_IGN);

    const bool headless = needsNoWindow(argc, argv);
    if (!headless && !hasDisplay()) {
        printLine(stderr, QString::fromUtf8("화면을 찾을 수 없습니다. 창 없이 쓰려면 "
                                            "--headless 를 붙이십시오."));
        return 2;
    }
    std::unique_ptr<QCoreApplication> app;
    if (headless)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velix-emulator"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELIX_VERSION));
    const Options options = parseOptions(*app);

    TerminationSignals terminations;
    QObject::connect(&terminations, &TerminationSignals::received, app.get(),
                     &QCoreApplication::quit);

    velix::emulator::ModuleCore core;
    velix::emulator::PtyHost host(core);
    host.setPacing(options.pacing);
    QString error;
    if (!host.start(&error) ||
        (!options.linkPath.isEmpty() && !host.makeLink(options.linkPath, &error))) {
        printLine(stderr, error);
        return 1;
    }
    // The first line, written only once the link (if any) is in place.
    printLine(stdout, host.slavePath());

    // Problems and warnings go to stderr whether or not the log is on: they are what a
    // user of the panel needs to know.
    for (auto signal : {&velix::emulator::PtyHost::problem, &velix::emulator::PtyHost::warning})
        QObject::connect(&host, signal, app.get(),
                         [](const QString& message) { printLine(stderr, message); });
    if (options.log) {
        QObject::connect(&host, &velix::emulator::PtyHost::itemDecoded, app.get(),
                         [](const velix::emulator::DecodedItem& item) {
                             printLine(stdout, velix::emulator::describe(item));
                         });
    }

    std::unique_ptr<EmulatorWindow> window;
    if (!headless) {
        window = std::make_unique<EmulatorWindow>(host.slavePath());
        QObject::connect(&host, &velix::emulator::PtyHost::itemDecoded, window.get(),
                         &EmulatorWindow::showItem);
        QObject::connect(&host, &velix::emulator::PtyHost::problem, window.get(),
                         &EmulatorWindow::showProblem);
        QObject::connect(&host, &velix::emulator::PtyHost::warning, window.get(),
                         &EmulatorWindow::showProblem);
        window->show();
    }
    return app->exec();
}
