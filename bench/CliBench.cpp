// SPDX-License-Identifier: MIT
#include "CliBench.h"

#include "EmulatorProcess.h"
#include "protocol/BaudRates.h"
#include "protocol/Script.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

namespace velix::bench {

namespace {

// Counts the bytes that go on the line by parsing the script with no options and adding up each
// item's bytes. Anything the parse leaves out is not counted.
qsizetype scriptBytes(const QByteArray& script)
{
    qsizetype bytes = 0;
    for (const protocol::ScriptItem& item :
         protocol::parseScript(QString::fromUtf8(script), {}).items)
        bytes += item.bytes.size();
    return bytes;
}

// The bytes of a script, all of them, in order.
QByteArray bytesOf(const QByteArray& script)
{
    QByteArray bytes;
    for (const protocol::ScriptItem& item :
         protocol::parseScript(QString::fromUtf8(script), {}).items)
        bytes += item.bytes;
    return bytes;
}

// The emulator's own time for the bytes: written into its terminal as fast as it takes them
// (--no-pacing, the terminal at the module's rate), up to the answer of the last item, a
// query. In ms; nothing when it did not answer in time.
std::optional<double> timeEmulator(const QByteArray& bytes)
{
    // No pacing, so the time measured is the emulator's drawing and not the line rate.
    EmulatorProcess emulator({QStringLiteral("--no-pacing")});
    if (emulator.ptyPath().isEmpty())
        return std::nullopt;
    // O_NOCTTY keeps the pseudo-terminal from becoming this process's controlling terminal.
    const int fd = ::open(QFile::encodeName(emulator.ptyPath()).constData(), O_RDWR | O_NOCTTY);
    termios settings{};
    if (fd < 0 || ::tcgetattr(fd, &settings) != 0)
        return std::nullopt;
    ::cfmakeraw(&settings);
    ::cfsetspeed(&settings, B19200);
    ::tcsetattr(fd, TCSANOW, &settings);
    // The clock starts only after the terminal is set up, so opening it and setting it to raw mode
    // are not counted.
    QElapsedTimer clock;
    clock.start();
    bool ok = true;
    // Writes until every byte is taken, since one write may take only part of them. A write that
    // returns 0 or -1 ends the loop with ok false.
    for (qsizetype at = 0; ok && at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + at, size_t(bytes.size() - at));
        ok = n > 0;
        at += n;
    }
    // The answer to the closing query is read as exactly two bytes.
    char answer[2];
    qsizetype got = 0;
    pollfd wait{fd, POLLIN, 0};
    // Each poll waits up to 10 s for more of the answer. A timeout leaves got below 2, so the run
    // gives nothing.
    while (ok && got < 2 && ::poll(&wait, 1, 10'000) == 1) {
        const ssize_t n = ::read(fd, answer + got, size_t(2 - got));
        ok = n > 0;
        got += n;
    }
    // The time is taken once the answer is complete, before the close.
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    ::close(fd);
    return ok && got == 2 ? std::optional<double>(ms) : std::nullopt;
}

} // namespace

// True only when the file opened and every byte of the script was written.
bool writeScript(const QString& path, const QByteArray& script)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(script) == script.size();
}

// The first line is CL 0 and the last is RF, with lines - 2 drawing lines between them, so
// drawingScript(1000) has exactly 1,000 lines. For 2 lines or fewer the loop does not run and the
// result is "CL 0\nRF\n".
QByteArray drawingScript(int lines)
{
    QByteArray script = "CL 0\n";
    for (int i = 1; i < lines - 1; ++i) {
        // x stays within 10..309 and y within 10..229. For i = 1: x = 47 and y = 63, and i % 5 = 1
        // gives "CI 47 63 2".
        const int x = (i * 37) % 300 + 10, y = (i * 53) % 220 + 10;
        switch (i % 5) {
        case 0:
            // The line runs from (x, y) to its mirror through the screen's centre, (319 - x, 239 -
            // y).
            script += QByteArray("LI ") + QByteArray::number(x) + ' ' + QByteArray::number(y) +
                      ' ' + QByteArray::number(319 - x) + ' ' + QByteArray::number(239 - y);
            break;
        case 1:
            script += "CI " + QByteArray::number(x) + ' ' + QByteArray::number(y) + ' ' +
                      QByteArray::number(i % 30 + 1);
            break;
        case 2:
            script += "BX " + QByteArray::number(x / 2) + ' ' + QByteArray::number(y / 2) + ' ' +
                      QByteArray::number(x) + ' ' + QByteArray::number(y);
            break;
        case 3:
            script += "EL " + QByteArray::number(x) + ' ' + QByteArray::number(y) + ' ' +
                      QByteArray::number(i % 40 + 1) + ' ' + QByteArray::number(i % 20 + 1);
            break;
        default:
            script += "PS " + QByteArray::number(x) + ' ' + QByteArray::number(y);
        }
        script += '\n';
    }
    return script + "RF\n";
}

std::optional<VelixRun> runVelix(const QStringList& arguments)
{
    QProcess process;
    // velix's standard error passes straight through to ours, while standard output is kept for
    // VelixRun::output.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The children's CPU account is read before and after, and the difference is this run's CPU
    // time.
    rusage before{};
    ::getrusage(RUSAGE_CHILDREN, &before);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(VELIX_CLI_PATH), arguments);
    // Waits up to two minutes. A timeout, a crash or a non-zero status is noted and gives nothing.
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        note(QStringLiteral("velix %1: 실패 (%2)")
                 .arg(arguments.join(u' '))
                 .arg(process.exitCode()));
        return std::nullopt;
    }
    const double wallMs = double(clock.nsecsElapsed()) / 1e6;
    // The process has been waited for by now, so its times are in the children's account.
    rusage after{};
    ::getrusage(RUSAGE_CHILDREN, &after);
    const auto ms = [](const timeval& t) {
        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    };
    // User time plus system time, each as the change in the children's total in ms.
    const double cpuMs =
        ms(after.ru_utime) - ms(before.ru_utime) + ms(after.ru_stime) - ms(before.ru_stime);
    return VelixRun{wallMs, cpuMs, QString::fromUtf8(process.readAllStandardOutput())};
}

std::optional<double> timeVelix(const QStringList& arguments)
{
    const std::optional<VelixRun> run = runVelix(arguments);
    return run ? std::optional<double>(run->wallMs) : std::nullopt;
}

Row cliSend(int runs)
{
    const QString measure = QStringLiteral("velix send, 1,000 drawing lines, paced emulator at "
                                           "115200 (median of %1)")
                                .arg(runs);
    const QString goal = QStringLiteral("within 3 % of the line time");
    QTemporaryDir folder;
    const QByteArray script = drawingScript(1000);
    const QString path = folder.filePath(QStringLiteral("draw.velix"));
    if (!folder.isValid() || !writeScript(path, script))
        return failedRow(measure, goal, QStringLiteral("스크립트를 쓰지 못했습니다"));
    // The bits the script's bytes put on the line, divided by 115,200 bits a second, in ms.
    const double lineMs = double(scriptBytes(script)) * protocol::kBitsPerByte * 1000 / 115200;
    QList<double> walls, dryRuns;
    for (int run = 0; run < runs; ++run) {
        note(QStringLiteral("velix send %1/%2").arg(run + 1).arg(runs));
        // Each run gets a new emulator, so every send starts on a fresh module.
        EmulatorProcess emulator;
        if (emulator.ptyPath().isEmpty())
            return failedRow(measure, goal, emulator.error());
        const auto ms =
            timeVelix({QStringLiteral("send"), QStringLiteral("--port"), emulator.ptyPath(),
                       QStringLiteral("--baud"), QStringLiteral("115200"), path});
        if (!ms)
            return failedRow(measure, goal, QStringLiteral("velix send가 실패했습니다"));
        walls << *ms;
        // What the program costs before the first byte and after the last: its start, the
        // script's check and its end, without a port.
        const auto dry = timeVelix({QStringLiteral("send"), QStringLiteral("--dry-run"), path});
        // A failed dry run fails the whole row, even when the timed send worked.
        if (!dry)
            return failedRow(measure, goal, QStringLiteral("velix send --dry-run이 실패했습니다"));
        dryRuns << *dry;
    }
    // The check allows 3 %. A median of 1,030 ms against 1,000 ms of line time shows "3.0 %" and
    // is still met.
    const double wall = median(walls);
    return {measure,
            QStringLiteral("%1 ms for %2 ms of line time (%3 bytes): %4 %; --dry-run alone %5 ms")
                .arg(wall, 0, 'f', 0)
                .arg(lineMs, 0, 'f', 0)
                .arg(scriptBytes(script))
                .arg((wall / lineMs - 1) * 100, 0, 'f', 1)
                .arg(median(dryRuns), 0, 'f', 0),
            goal, wall <= lineMs * 1.03};
}

Row cliRender(int runs)
{
    const QString measure =
        QStringLiteral("velix render, 10,000 drawing lines (median of %1)").arg(runs);
    const QString goal = QStringLiteral("< 1 s");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("draw.velix"));
    // Ten times the send benchmark's script, written once and rendered on every run.
    const QByteArray script = drawingScript(10'000);
    if (!folder.isValid() || !writeScript(path, script))
        return failedRow(measure, goal, QStringLiteral("스크립트를 쓰지 못했습니다"));
    QList<double> renders, emulators;
    for (int run = 0; run < runs; ++run) {
        note(QStringLiteral("velix render %1/%2").arg(run + 1).arg(runs));
        const auto ms = timeVelix({QStringLiteral("render"), QStringLiteral("-o"),
                                   folder.filePath(QStringLiteral("draw.png")), path});
        if (!ms)
            return failedRow(measure, goal, QStringLiteral("velix render가 실패했습니다"));
        renders << *ms;
        // Times the emulator on exactly the bytes of the rendered script, each run on a new
        // emulator.
        const auto drawn = timeEmulator(bytesOf(script));
        if (!drawn)
            return failedRow(measure, goal, QStringLiteral("에뮬레이터가 답하지 않았습니다"));
        emulators << *drawn;
    }
    const double render = median(renders);
    return {measure,
            QStringLiteral("%1 ms (the emulator, the same bytes: %2 ms)")
                .arg(render, 0, 'f', 0)
                .arg(median(emulators), 0, 'f', 0),
            goal, render < 1000};
}

} // namespace velix::bench
