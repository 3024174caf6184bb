// SPDX-License-Identifier: MIT
#include "StartupBench.h"

#include "EmulatorProcess.h"
#include "Wait.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

namespace velix::bench {

using namespace std::chrono_literals;

namespace {

const QString kTimeGoal = QStringLiteral("< 300 ms");
const QString kMemoryGoal = QStringLiteral("< 60 MB");

// Qt's widget painting log says when a top-level window's pixels go to the screen. It costs
// the panel a line per widget drawn, so the time seen is, if anything, a little long.
const QByteArray kFirstFlush = "Flushing top level";

// The process's peak resident memory in bytes, from the kernel; -1 when unreadable.
qint64 peakMemory(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression hwm(QStringLiteral("VmHWM:\\s+(\\d+) kB"));
    const QRegularExpressionMatch match = hwm.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() * 1024 : -1;
}

struct Start
{
    double ms = -1;
    qint64 peakBytes = -1;
};

Start startOnce(const QString& ptyPath)
{
    QProcess panel;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("qt.widgets.painting=true"));
    panel.setProcessEnvironment(environment);
    panel.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    qint64 paintedNs = -1;
    QByteArray tail; // the log's last bytes, so a line split over two reads is still seen
    QObject::connect(&panel, &QProcess::readyReadStandardError, [&] {
        tail += panel.readAllStandardError();
        if (paintedNs < 0 && tail.contains(kFirstFlush))
            paintedNs = clock.nsecsElapsed();
        tail = tail.right(kFirstFlush.size());
    });
    clock.start();
    panel.start(QStringLiteral(VELIX_PANEL_PATH), {QStringLiteral("--port"), ptyPath});
    Start start;
    if (waitUntil([&] { return paintedNs >= 0; }, 10s)) {
        start.ms = double(paintedNs) * 1e-6;
        // What it takes once the first paint has settled: timers of the first second run too.
        waitUntil([] { return false; }, 1s);
        start.peakBytes = peakMemory(panel.processId());
    }
    panel.terminate();
    if (!panel.waitForFinished(3000))
        panel.kill();
    panel.waitForFinished(1000);
    return start;
}

} // namespace

QList<Row> startup(int runs)
{
    const QString where =
        QStringLiteral("%1 platform, median of %2").arg(QGuiApplication::platformName()).arg(runs);
    const QString timeMeasure = QStringLiteral("start-up to first painted window (%1)").arg(where);
    const QString memoryMeasure =
        QStringLiteral("peak memory after start-up, VmHWM (%1)").arg(where);
    EmulatorProcess emulator;
    if (emulator.ptyPath().isEmpty())
        return {failedRow(timeMeasure, kTimeGoal, emulator.error()),
                failedRow(memoryMeasure, kMemoryGoal, emulator.error())};
    QList<double> times;
    QList<double> peaks;
    for (int run = 1; run <= runs; ++run) {
        const Start start = startOnce(emulator.ptyPath());
        if (start.ms < 0 || start.peakBytes < 0) {
            const QString why = QStringLiteral("패널 창이 10초 안에 그려지지 않았습니다.");
            return {failedRow(timeMeasure, kTimeGoal, why),
                    failedRow(memoryMeasure, kMemoryGoal, why)};
        }
        times.append(start.ms);
        peaks.append(double(start.peakBytes) / 1e6);
        note(QStringLiteral("시작 %1/%2: %3 ms, %4 MB")
                 .arg(run)
                 .arg(runs)
                 .arg(start.ms, 0, 'f', 1)
                 .arg(peaks.last(), 0, 'f', 1));
    }
    const double time = median(times);
    const double peak = median(peaks);
    return {{timeMeasure, QStringLiteral("%1 ms").arg(time, 0, 'f', 0), kTimeGoal, time < 300},
            {memoryMeasure, QStringLiteral("%1 MB").arg(peak, 0, 'f', 1), kMemoryGoal, peak < 60}};
}

} // namespace velix::bench
