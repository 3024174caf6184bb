#include "KoreanFont.h"
#include "MainWindow.h"
#include "PortCandidates.h"
#include "QtSerialDevice.h"
#include "RandomSequence.h"
#include "SerialLink.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSerialPortInfo>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velix-panel"));
    QApplication::setApplicationVersion(QStringLiteral(VELIX_VERSION));
    QApplication::setFont(velix::app::koreanFont(9));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("VELIX 그래픽 LCD 모듈 제어판"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("열 직렬 포트 (예: /dev/ttyUSB0, COM3)"),
                                  QStringLiteral("PATH"));
    parser.addOption(port);
    parser.process(app);

    velix::link::SerialLink link(new velix::link::QtSerialDevice);
    const QStringList ports =
        velix::link::startCandidates(parser.value(port), QSerialPortInfo::availablePorts());
    velix::demos::RandomSequence random;
    velix::app::MainWindow window(link, random, ports);
    window.show();
    return QApplication::exec();
}
