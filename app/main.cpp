#include "app/KoreanFont.h"
#include "app/Language.h"
#include "app/MainWindow.h"
#include "demos/RandomSequence.h"
#include "link/PortCandidates.h"
#include "link/QtSerialDevice.h"
#include "link/SerialLink.h"
#include "protocol/BaudRates.h"
#include "protocol/ProgramStart.h"
#include "protocol/UiText.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSerialPortInfo>

#include <memory>

namespace {

// Help and version in the usual form, the options described in the chosen language; gives
// the port asked for, if any.
QString parseOptions(QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(velix::ui("VELIX 그래픽 LCD 모듈 제어판"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption port(QStringLiteral("port"),
                                  velix::ui("열 직렬 포트 (예: /dev/ttyUSB0, COM3). 없으면 "
                                            "/dev/ttyS0, 그다음 첫 USB 직렬 어댑터"),
                                  QStringLiteral("PATH"));
    const QCommandLineOption lang(QStringLiteral("lang"),
                                  velix::ui("화면의 언어: ko (기본) 또는 en. 모듈에 가는 "
                                            "바이트는 언어와 상관없이 같습니다."),
                                  QStringLiteral("LANG"), QStringLiteral("ko"));
    parser.addOptions({port, lang});
    parser.process(app);
    return parser.value(port);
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
    if (!velix::app::Language::install(
            velix::app::Language::fromArguments(QCoreApplication::arguments()), &error)) {
        velix::printLine(stderr, error);
        return 2;
    }
    const QString port = parseOptions(*app);

    QApplication::setFont(velix::app::koreanFont(9));
    velix::link::SerialLink link(new velix::link::QtSerialDevice, velix::protocol::kStartBaudRate);
    const QStringList ports = velix::link::startCandidates(port, QSerialPortInfo::availablePorts());
    velix::demos::RandomSequence random;
    velix::app::MainWindow window(link, random, ports);
    window.show();
    return QApplication::exec();
}
