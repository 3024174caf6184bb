// SPDX-License-Identifier: MIT
#include "LineBench.h"

#include "CliBench.h"
#include "EmulatorProcess.h"
#include "ImageFolder.h"
#include "protocol/BaudRates.h"
#include "protocol/CommandTable.h"
#include "protocol/Packet.h"
#include "protocol/Script.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <unistd.h>

namespace velix::bench {

namespace {

constexpr std::array kPortCounts{1, 4, 8};
const QString kGoal = QStringLiteral("within 10 % of 1 port");
// Both ends start at 19200; the script's first line moves the module to 115200 and velix's
// port after it, as a line's script would: the emulator has no option for its rate. The line
// ("RS 8") is the command table's rate command, printed as a script writes it.
QString rateLine()
{
    using namespace velix::protocol;
    return printBytes(buildPacket(command(CommandId::BaudRate), {baudIndexOf(115200)}));
}

// The CPU time (user + system) a running process has used so far, in ms, from
// /proc/PID/stat; nothing when it cannot be read.
std::optional<double> cpuMsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    // The program's name, in parentheses, may hold spaces: count the fields after it. The
    // state is the first of them, utime and stime the 12th and 13th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    const double ticks = double(fields[11].toLongLong() + fields[12].toLongLong());
    return ticks * 1000 / double(::sysconf(_SC_CLK_TCK));
}

// The emulators' CPU time so far, all of them together.
std::optional<double> cpuMsOf(const std::vector<std::unique_ptr<EmulatorProcess>>& emulators)
{
    double sum = 0;
    for (const auto& emulator : emulators) {
        const std::optional<double> ms = cpuMsOf(emulator->processId());
        if (!ms)
            return std::nullopt;
        sum += *ms;
    }
    return sum;
}

struct Sample
{
    double wallMs = 0;
    double velixCpuMs = 0;
    double emulatorsCpuMs = 0;
};

// One velix send of the script to that many new emulators; the error says why not.
struct Send
{
    std::optional<Sample> sample;
    QString error;
};

Send sendOnce(const QString& script, int ports)
{
    std::vector<std::unique_ptr<EmulatorProcess>> emulators;
    QStringList arguments{QStringLiteral("send")};
    for (int n = 0; n < ports; ++n) {
        emulators.push_back(std::make_unique<EmulatorProcess>());
        if (emulators.back()->ptyPath().isEmpty())
            return {std::nullopt, emulators.back()->error()};
        arguments << QStringLiteral("--port") << emulators.back()->ptyPath();
    }
    arguments << script;
    const std::optional<double> before = cpuMsOf(emulators);
    const std::optional<VelixRun> run = runVelix(arguments);
    const std::optional<double> after = cpuMsOf(emulators);
    if (!run)
        return {std::nullopt, QStringLiteral("velix send가 실패했습니다")};
    if (!before || !after)
        return {std::nullopt, QStringLiteral("에뮬레이터의 CPU 시간을 읽지 못했습니다")};
    // A velix that takes one port only would have run the last one alone and ended well: each
    // port must have its own result line.
    if (ports > 1) {
        for (const auto& emulator : emulators) {
            if (!run->output.startsWith(emulator->ptyPath() + u':') &&
                !run->output.contains(u'\n' + emulator->ptyPath() + u':'))
                return {std::nullopt,
                        QStringLiteral("%1의 결과 줄이 없습니다").arg(emulator->ptyPath())};
        }
    }
    return {Sample{run->wallMs, run->cpuMs, *after - *before}, {}};
}

// The rows for 4 and 8 ports against 1, with `runs` samples of each count taken in turn, so
// that a change in the machine's load falls on all of them alike.
QList<Row> linePorts(const QString& what, const QString& script, int runs)
{
    const auto measure = [&](int ports) {
        return QStringLiteral("velix send, %1, %2 emulators against 1, \"%3\" to 115200 "
                              "first, start to end (median of %4)")
            .arg(what)
            .arg(ports)
            .arg(rateLine())
            .arg(runs);
    };
    const auto failed = [&](const QString& why) {
        QList<Row> rows;
        for (int ports : kPortCounts) {
            if (ports > 1)
                rows << failedRow(measure(ports), kGoal, why);
        }
        return rows;
    };
    std::array<QList<Sample>, kPortCounts.size()> samples;
    for (int run = 1; run <= runs; ++run) {
        for (size_t i = 0; i < kPortCounts.size(); ++i) {
            note(QStringLiteral("velix send, %1, %2 포트, %3/%4")
                     .arg(what)
                     .arg(kPortCounts[i])
                     .arg(run)
                     .arg(runs));
            const Send send = sendOnce(script, kPortCounts[i]);
            if (!send.sample)
                return failed(send.error);
            samples[i] << *send.sample;
            note(QStringLiteral("  %1 ms, velix CPU %2 ms, 에뮬레이터 CPU %3 ms")
                     .arg(send.sample->wallMs, 0, 'f', 0)
                     .arg(send.sample->velixCpuMs, 0, 'f', 0)
                     .arg(send.sample->emulatorsCpuMs, 0, 'f', 0));
        }
    }
    const auto middle = [&](size_t i, double Sample::*field) {
        QList<double> values;
        for (const Sample& sample : samples[i])
            values << sample.*field;
        return median(values);
    };
    const double oneWall = middle(0, &Sample::wallMs);
    const double oneCpu = middle(0, &Sample::velixCpuMs);
    QList<Row> rows;
    for (size_t i = 1; i < kPortCounts.size(); ++i) {
        const int ports = kPortCounts[i];
        const double wall = middle(i, &Sample::wallMs);
        const double cpu = middle(i, &Sample::velixCpuMs);
        const double emulators = middle(i, &Sample::emulatorsCpuMs);
        rows << Row{measure(ports),
                    QStringLiteral("%1 ms against %2 ms (%3 %); velix CPU %4 ms, %5 ms a port (1 "
                                   "port: %6 ms); the emulators' CPU %7 ms, %8 ms each (1 port: "
                                   "%9 ms)")
                        .arg(wall, 0, 'f', 0)
                        .arg(oneWall, 0, 'f', 0)
                        .arg(QString::asprintf("%+.1f", (wall / oneWall - 1) * 100))
                        .arg(cpu, 0, 'f', 0)
                        .arg(cpu / ports, 0, 'f', 0)
                        .arg(oneCpu, 0, 'f', 0)
                        .arg(emulators, 0, 'f', 0)
                        .arg(emulators / ports, 0, 'f', 0)
                        .arg(middle(0, &Sample::emulatorsCpuMs), 0, 'f', 0),
                    kGoal, wall <= oneWall * 1.10};
    }
    return rows;
}

} // namespace

QList<Row> lineDrawing(int runs)
{
    const QString what = QStringLiteral("1,000 drawing lines");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("draw.velix"));
    if (!folder.isValid() || !writeScript(path, rateLine().toUtf8() + "\n" + drawingScript(1000)))
        return {failedRow(what, kGoal, QStringLiteral("스크립트를 쓰지 못했습니다"))};
    return linePorts(what, path, runs);
}

QList<Row> lineDownload(int runs)
{
    const QString what = QStringLiteral("401-block download");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("download.velix"));
    // The script converts the folder itself, as a line's script does, into BmpImage.Rom.
    if (!folder.isValid() || !QDir(folder.path()).mkdir(QStringLiteral("pictures")) ||
        !writeFullImageMemory(folder.filePath(QStringLiteral("pictures"))) ||
        !writeScript(path, rateLine().toUtf8() + "\n" + "download \"pictures\"\n"))
        return {failedRow(what, kGoal, QStringLiteral("그림 폴더나 스크립트를 쓰지 못했습니다"))};
    return linePorts(what, path, runs);
}

} // namespace velix::bench
