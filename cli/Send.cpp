// SPDX-License-Identifier: MIT
#include "cli/Send.h"

#include "base/ProgramStart.h"
#include "base/UiText.h"
#include "bitmap/DirectLoadFile.h"
#include "cli/StopOnInterrupt.h"
#include "line/PortRun.h"
#include "link/PortCandidates.h"
#include "protocol/Packet.h"

#include <QCoreApplication>
#include <QDir>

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

// The size a dry run tells for a direct load: nothing when the file would be refused.
qsizetype directLoadSize(const QString& path)
{
    const base::Result<QByteArray> file = bitmap::readDirectLoadFile(path);
    return file ? file->size() : 0;
}

// The ports to try: the one named, or the panel's order at start (first USB serial adapter,
// then the platform's first serial port), without a remembered port: velix keeps no settings.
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
    line::PortRun run(candidates(options), options.baudRate, scripts.items);
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    QObject::connect(&run, &line::PortRun::openFailed, &run,
                     [](const QString& name, const QString& reason) {
                         base::printLine(stderr, QStringLiteral("velix: %1: %2").arg(name, reason));
                     });
    QObject::connect(&run, &line::PortRun::answered, &run,
                     [](const QString& line) { base::printLine(stdout, line); });
    QObject::connect(&run, &line::PortRun::failed, &run, [](const QString& message) {
        base::printLine(stderr, QStringLiteral("velix: ") + message);
    });
    if (terminal)
        QObject::connect(&run, &line::PortRun::downloadProgress, &run, &showProgress);
    // While the port is held for the module to give up what a stop left unfinished: the time
    // left, rewritten in place on a terminal, said once elsewhere.
    bool quietShown = false;
    QObject::connect(&run, &line::PortRun::quietChanged, &run, [&](const QString& text) {
        const QString line = QStringLiteral("velix: ") + text;
        if (terminal)
            rewriteLine(line);
        else if (!quietShown)
            base::printLine(stderr, line);
        quietShown = true;
    });
    QObject::connect(&run, &line::PortRun::quietEnded, &run, [&] {
        if (terminal && std::exchange(quietShown, false))
            std::fputc('\n', stderr);
    });
    QObject::connect(&run, &line::PortRun::finished, &run, &QCoreApplication::quit);
    run.start(); // a port that will not open ends the run from the event loop
    StopOnInterrupt interrupt;
    QObject::connect(&interrupt, &StopOnInterrupt::stopAsked, &run, &line::PortRun::stop);
    QObject::connect(&interrupt, &StopOnInterrupt::stopNowAsked, &run, &line::PortRun::stopNow);
    QCoreApplication::exec();
    return run.result().ok && interrupt.count() < 2 ? 0 : 1;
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
