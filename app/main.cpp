// SPDX-License-Identifier: MIT
#include "app/KoreanFont.h"
#include "app/PortMenu.h"
#include "app/WindowHost.h"
#include "applogic/Settings.h"
#include "base/ProgramStart.h"
#include "base/UiText.h"
#include "demos/RandomSequence.h"
#include "link/PortCandidates.h"
#include "link/QtSerialDevice.h"
#include "link/SerialLink.h"
#include "protocol/Announcement.h"
#include "protocol/BaudRates.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>

#include <memory>
#include <optional>

namespace {

// The panel's own options, described in the chosen language.
void addOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(velix::base::ui("VELIX 그래픽 LCD 모듈 제어판"));
    parser.addOption(
        QCommandLineOption(QStringLiteral("port"),
                           velix::base::ui("열 직렬 포트 (예: /dev/ttyUSB0, COM3). 없으면 지난번 "
                                           "포트, 그다음 첫 USB 직렬 어댑터, 그다음 실행 중인 "
                                           "에뮬레이터, 그다음 /dev/ttyS0"),
                           QStringLiteral("PATH")));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 velix::base::ui("화면 편집기에서 열 명령 스크립트 (.velix)"),
                                 QStringLiteral("[FILE.velix]"));
    parser.addOption(
        QCommandLineOption(QStringLiteral("reset-settings"),
                           velix::base::ui("기억해 둔 설정(포트 등)을 모두 잊고 시작합니다")));
}

// Where the panel starts: the port named, or the one chosen last time when it is there now,
// or the first USB adapter, or a running emulator that announces itself, or port 1.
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
    const velix::base::ProgramStart start(QStringLiteral("velix-panel"), addOptions, argc, argv);
    std::unique_ptr<QCoreApplication> app = start.printsOnly() || !start.hasDisplay()
                                                ? std::make_unique<QCoreApplication>(argc, argv)
                                                : std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velix-panel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELIX_VERSION));
    // The language is the one named for this run, or the one the user switched to last.
    velix::applogic::Settings settings;
    const bool reset = start.isSet(QStringLiteral("reset-settings"));
    QCommandLineParser parser;
    if (const std::optional<int> status =
            start.finish(parser, true, QT_TRID_NOOP("창이 있는 데스크톱에서 실행하십시오."),
                         reset ? QString() : settings.language()))
        return *status;
    const QString port = parser.value(QStringLiteral("port"));
    const QStringList scripts = parser.positionalArguments();
    if (scripts.size() > 1)
        return velix::base::refuseOption(
            QStringLiteral("velix-panel"),
            velix::base::ui("스크립트는 하나만 열 수 있습니다: %1").arg(scripts.join(u' ')));
    if (reset)
        settings.reset();

    QApplication::setFont(velix::app::koreanFont(9));
    // The icon theme's, where the program is installed; the built-in one otherwise.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("velix-panel"),
                                                 QIcon(QStringLiteral(":/icons/velix-panel.png"))));
    velix::link::SerialLink link(new velix::link::QtSerialDevice, velix::protocol::kStartBaudRate);
    const QStringList ports = startPorts(port, settings.port());
    velix::demos::RandomSequence random;
    velix::app::WindowHost host(link, random, settings);
    host.start(ports);
    // A port named on the command line is the user's choice as much as one from the menu.
    if (!port.isEmpty() && link.isOpen())
        settings.setPort(port);
    if (!scripts.isEmpty())
        host.openScript(QFileInfo(scripts.front()).absoluteFilePath());
    return QApplication::exec();
}
