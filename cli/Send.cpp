// SPDX-License-Identifier: MIT
#include "cli/Send.h"

#include "base/ProcessSignals.h"
#include "base/ProgramStart.h"
#include "base/UiText.h"
#include "bitmap/DirectLoadFile.h"
#include "bitmap/ScriptRun.h"
#include "link/PortCandidates.h"
#include "link/PortProblem.h"
#include "link/QtSerialDevice.h"
#include "link/SerialLink.h"
#include "protocol/Packet.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <unistd.h>
#include <utility>

namespace velix::cli {

namespace {

using protocol::ScriptItem;

QString hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The ports to try: the one named, or the panel's order at start (first USB serial adapter,
// then the platform's first serial port), without a remembered port: velix keeps no settings.
// The size a dry run tells for a direct load: nothing when the file would be refused.
qsizetype directLoadSize(const QString& path)
{
    const base::Result<QByteArray> file = bitmap::readDirectLoadFile(path);
    return file ? file->size() : 0;
}

QStringList candidates(const SendOptions& options)
{
    link::StartScene scene;
    scene.requested = options.port;
    if (options.port.isEmpty())
        scene.ports = link::systemPortInfos();
    return link::startCandidates(scene);
}

// A line of standard error rewritten in place on the terminal.
void rewriteLine(const QString& line)
{
    const QByteArray bytes = '\r' + line.toUtf8() + "\x1b[K";
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

// "블록 12/401 (3%), 남은 시간 4.2초".
void showProgress(int done, int count, qint64 msLeft)
{
    const int percent = count > 0 ? done * 100 / count : 100;
    rewriteLine(base::ui("블록 %1/%2 (%3%), 남은 시간 %4초")
                    .arg(done)
                    .arg(count)
                    .arg(percent)
                    .arg(double(msLeft) / 1000, 0, 'f', 1));
    if (done == count) {
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
}

} // namespace

int sendItems(const CheckedScripts& scripts, const SendOptions& options)
{
    link::SerialLink serial(new link::QtSerialDevice, options.baudRate);
    QStringList failures;
    QObject::connect(&serial, &link::SerialLink::openFailed, &serial,
                     [&failures](const QString& name, const link::PortError& error) {
                         failures << QStringLiteral("%1: %2").arg(name,
                                                                  link::describe(error, name));
                     });
    if (!serial.openFirst(candidates(options))) {
        for (const QString& failure : failures)
            base::printLine(stderr, QStringLiteral("velix: ") + failure);
        return 1;
    }

    bitmap::ScriptRun run(serial, scripts.items);
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    QObject::connect(&run, &bitmap::ScriptRun::answered, &run,
                     [](const QString& line) { base::printLine(stdout, line); });
    if (terminal)
        QObject::connect(&run, &bitmap::ScriptRun::downloadProgress, &run, &showProgress);
    // While the link is held for the module to give up what a stop left unfinished: the time
    // left, rewritten in place on a terminal, said once elsewhere. velix ends after it, so a
    // velix started next finds the module listening.
    const link::QuietHold& quiet = serial.quietHold();
    bool quietShown = false;
    QObject::connect(&quiet, &link::QuietHold::changed, &serial, [&] {
        const QString line = QStringLiteral("velix: ") + quiet.text();
        if (terminal)
            rewriteLine(line);
        else if (!quietShown)
            base::printLine(stderr, line);
        quietShown = true;
    });
    QObject::connect(&quiet, &link::QuietHold::ended, &serial, [&] {
        if (terminal && std::exchange(quietShown, false))
            std::fputc('\n', stderr);
    });
    int status = 0;
    // write() only queues: the last bytes leave while the event loop runs. So the program
    // stays until the port has handed them all to the system and the line has had time to
    // carry them, then lets the system finish: closing the port would drop what it holds, and
    // could cut a command in two. So it does however the run ended.
    QTimer settle;
    settle.setTimerType(Qt::PreciseTimer);
    settle.setInterval(1);
    QObject::connect(&settle, &QTimer::timeout, &serial, [&serial, &settle, &quiet] {
        using std::chrono::milliseconds;
        const milliseconds left = std::max(serial.lineTimeLeft(), quiet.timeLeft());
        if (serial.isOpen() &&
            (serial.bytesToWrite() > 0 || left > milliseconds(0) || quiet.isActive()))
            return settle.start(std::max(milliseconds(1), left));
        settle.stop();
        serial.drain();
        QCoreApplication::quit();
    });
    QObject::connect(&serial, &link::SerialLink::lost, &serial,
                     [&](const QString& name, const link::PortError& error) {
                         if (!settle.isActive())
                             return; // the run says so itself
                         base::printLine(stderr,
                                         QStringLiteral("velix: ") +
                                             base::ui("포트 %1: %2. 진행 중이던 통신은 멈췄습니다.")
                                                 .arg(name, link::describe(error, name)));
                         status = 1;
                     });
    QObject::connect(&run, &bitmap::ScriptRun::finished, &run,
                     [&](bitmap::ScriptRun::End how, const QString& message) {
                         if (how != bitmap::ScriptRun::End::Done) {
                             base::printLine(stderr, QStringLiteral("velix: ") + message);
                             status = 1;
                         }
                         settle.start();
                     });
    // The first Ctrl+C stops the run once the item under way has gone out whole (a download
    // after its block under way), the way the panel's cancel does; a second one stops the
    // sending at once, and velix still ends only once the module has given up what was cut off.
    // Blocked only now, so that Ctrl+C still ends a wait for standard input at once. A thread
    // started before (a console program of ours starts none) would still die of it.
    base::ProcessSignals::block({SIGINT, SIGTERM});
    base::ProcessSignals interrupt({SIGINT, SIGTERM});
    int interrupts = 0;
    QObject::connect(&interrupt, &base::ProcessSignals::received, &run, [&] {
        if (interrupts++ > 0) {
            status = 1;
            if (interrupts == 2) {
                base::printLine(stderr,
                                QStringLiteral("velix: ") + base::ui("보내기를 바로 멈춥니다."));
                run.stopNow();
            }
            return;
        }
        base::printLine(stderr,
                        QStringLiteral("velix: ") + base::ui("지금 항목을 마치고 멈춥니다."));
        run.stop();
    });
    QTimer::singleShot(0, &run, &bitmap::ScriptRun::start);
    QCoreApplication::exec();
    serial.close();
    return status;
}

QStringList dryRunLines(const CheckedScripts& scripts)
{
    QStringList lines;
    for (const ScriptItem& item : scripts.items) {
        switch (item.kind) {
        case ScriptItem::Kind::Bytes:
            lines << hex(item.bytes);
            break;
        case ScriptItem::Kind::Wait:
            lines << base::ui("%1 ms 기다림").arg(item.waitMs);
            break;
        case ScriptItem::Kind::Download:
            lines << base::ui("폴더 %1의 BMP 파일을 BmpImage.Rom으로 변환해 모듈에 다운로드")
                         .arg(shown(item.path));
            break;
        case ScriptItem::Kind::Load:
            lines << base::ui("%1 뒤에 BMP 파일 %2 (%3 바이트)")
                         .arg(hex(protocol::buildPacket(*item.command, item.values)),
                              shown(item.path))
                         .arg(directLoadSize(item.path));
            break;
        }
    }
    return lines;
}

} // namespace velix::cli
