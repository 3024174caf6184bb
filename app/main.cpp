#include "app/KoreanFont.h"
#include "app/MainWindow.h"
#include "app/PortMenu.h"
#include "app/Remembered.h"
#include "app/Settings.h"
#include "app/StatusBar.h"
#include "app/TrafficMonitor.h"
#include "demos/RandomSequence.h"
#include "link/PortCandidates.h"
#include "link/QtSerialDevice.h"
#include "link/SerialLink.h"
#include "protocol/Announcement.h"
#include "protocol/BaudRates.h"
#include "protocol/Language.h"
#include "protocol/ProgramStart.h"
#include "protocol/UiText.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <memory>

namespace {

struct Options
{
    QString port;
    bool resetSettings = false;
};

// Help and version in the usual form, the options described in the chosen language.
Options parseOptions(QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(velix::ui("VELIX 그래픽 LCD 모듈 제어판"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption port(QStringLiteral("port"),
                                  velix::ui("열 직렬 포트 (예: /dev/ttyUSB0, COM3). 없으면 지난번 "
                                            "포트, 그다음 첫 USB 직렬 어댑터, 그다음 /dev/ttyS0"),
                                  QStringLiteral("PATH"));
    const QCommandLineOption lang(QStringLiteral("lang"),
                                  velix::ui("화면의 언어: ko (기본) 또는 en. 모듈에 가는 "
                                            "바이트는 언어와 상관없이 같습니다."),
                                  QStringLiteral("LANG"), QStringLiteral("ko"));
    const QCommandLineOption reset(QStringLiteral("reset-settings"),
                                   velix::ui("기억해 둔 설정(포트 등)을 모두 잊고 시작합니다"));
    parser.addOptions({port, lang, reset});
    parser.process(app);
    return {parser.value(port), parser.isSet(reset)};
}

// Where the panel starts: the port named, or the one chosen last time when it is there now,
// or the first USB adapter, or port 1.
QStringList startPorts(const QString& requested, const QString& remembered)
{
    velix::link::StartScene scene{
        requested, remembered, QFileInfo::exists(remembered), velix::link::systemPortInfos(), {}};
    for (const velix::app::VirtualModule& module :
         velix::app::runningEmulators(velix::protocol::announcementFolder()))
        scene.emulators << module.device;
    return velix::link::startCandidates(scene);
}

} // namespace

int main(int argc, char* argv[])
{
    const bool textOnly = velix::asksForTextOnly(argc, argv);
    if (!textOnly && !velix::hasDisplay()) {
        velix::printLine(stderr,
                         QString::fromUtf8("화면을 찾을 수 없습니다. velix-panel은 창이 있는 "
                                           "데스크톱에서 실행하십시오."));
        return 2;
    }
    std::unique_ptr<QCoreApplication> app = textOnly
                                                ? std::make_unique<QCoreApplication>(argc, argv)
                                                : std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velix-panel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELIX_VERSION));
    // The language comes first, so that every text, the help included, is made in it.
    QString error;
    if (!velix::protocol::Language::install(
            velix::protocol::Language::fromArguments(QCoreApplication::arguments()), &error)) {
        velix::printLine(stderr, error);
        return 2;
    }
    const Options options = parseOptions(*app);
    velix::app::Settings settings;
    if (options.resetSettings)
        settings.reset();

    QApplication::setFont(velix::app::koreanFont(9));
    velix::link::SerialLink link(new velix::link::QtSerialDevice, velix::protocol::kStartBaudRate);
    const QStringList ports = startPorts(options.port, settings.port());
    velix::demos::RandomSequence random;
    velix::app::MainWindow window(link, random, ports);
    // A port named on the command line is the user's choice as much as one from the menu.
    if (!options.port.isEmpty() && link.isOpen())
        settings.setPort(options.port);
    QObject::connect(window.statusBarWidget(), &velix::app::StatusBar::portChosen, &window,
                     [&settings](const QString& port) { settings.setPort(port); });
    velix::app::rememberIn(window, settings);
    window.show();
    if (settings.monitorShown())
        window.trafficMonitor()->show();
    return QApplication::exec();
}
