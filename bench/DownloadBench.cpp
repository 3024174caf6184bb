// SPDX-License-Identifier: MIT
#include "DownloadBench.h"

#include "EmulatorProcess.h"
#include "LineSetup.h"
#include "TrafficClock.h"
#include "Wait.h"
#include "bitmap/DownloadRun.h"
#include "link/QtSerialDevice.h"
#include "protocol/BaudRates.h"

#include <memory>
#include <optional>

namespace velix::bench {

using namespace std::chrono_literals;

namespace {

const QString kEfficiencyGoal = QStringLiteral(">= 0.97");
const QString kHandshakeGoal = QStringLiteral("< 0.2 ms");

// One download over the link, watched from the request to the last answer; nothing when it
// did not end well or the wire did not carry what it should.
std::unique_ptr<TrafficClock> downloadOnce(link::SerialLink& link, const ImageForDownload& image)
{
    // The clock is made on the link before the run starts, so it sees the traffic from the request
    // on.
    auto clock = std::make_unique<TrafficClock>(link);
    bitmap::DownloadRun run(link, image.file, image.total);
    std::optional<bitmap::DownloadEnd> end;
    // finished stores how the run ended. end and run both outlive the wait below, so the lambda's
    // reference stays valid.
    QObject::connect(&run, &bitmap::DownloadRun::finished,
                     [&end](bitmap::DownloadEnd how) { end = how; });
    run.start();
    // Waits up to two minutes. If time runs out, end stays empty, which is not Done, so this run
    // gives nothing.
    waitUntil([&] { return end.has_value(); }, 120s);
    // Both byte counts must equal the expected ones exactly. One byte more or less either way
    // rejects the run.
    const DownloadBytes expected = downloadBytes(image.total);
    if (end != bitmap::DownloadEnd::Done || clock->bytesOut() != expected.out ||
        clock->bytesIn() != expected.in)
        return nullptr;
    return clock;
}

// A link on a new emulator process, at the rate; the error says why not.
struct Session
{
    // Declared before link, so the emulator is started before the link opens its path, and
    // destroyed after the link.
    EmulatorProcess emulator;
    // The link opens at the start rate, and chooseRate then moves both sides to the rate asked
    // for.
    link::SerialLink link{new link::QtSerialDevice, protocol::kStartBaudRate};
    QString error;

    // Only the first failure is kept. An empty error means the link is open at the rate.
    Session(const QStringList& emulatorArguments, qint32 rate) : emulator(emulatorArguments)
    {
        if (emulator.ptyPath().isEmpty())
            error = emulator.error();
        else if (!link.open(emulator.ptyPath()))
            error = QStringLiteral("가상 단자를 열 수 없습니다: ") + emulator.ptyPath();
        else if (!chooseRate(link, rate))
            error = QStringLiteral("속도를 %1로 바꾸지 못했습니다.").arg(rate);
    }
};

Row efficiencyAt(const ImageForDownload& image, qint32 rate, int runs)
{
    const QString measure =
        QStringLiteral("download efficiency, %1 baud (median of %2)").arg(rate).arg(runs);
    // One emulator and link serve every run at this rate, with downloads back to back.
    Session session({}, rate);
    if (!session.error.isEmpty())
        return failedRow(measure, kEfficiencyGoal, session.error);
    QList<double> efficiencies;
    QList<double> blockEfficiencies;
    for (int run = 1; run <= runs; ++run) {
        note(QStringLiteral("다운로드 %1 baud, %2/%3").arg(rate).arg(run).arg(runs));
        const auto clock = downloadOnce(session.link, image);
        if (!clock)
            return failedRow(
                measure, kEfficiencyGoal,
                QStringLiteral("다운로드가 끝나지 않았거나 주고받은 바이트 수가 틀립니다."));
        // Each run adds both its whole-download efficiency and the median efficiency of its
        // blocks.
        efficiencies.append(clock->efficiency(rate));
        blockEfficiencies.append(clock->medianBlockEfficiency(rate));
        note(QStringLiteral("  %1 s, 효율 %2, 중앙값 블록의 효율 %3")
                 .arg(clock->wallSeconds(), 0, 'f', 3)
                 .arg(efficiencies.last(), 0, 'f', 4)
                 .arg(blockEfficiencies.last(), 0, 'f', 4));
    }
    // The row is met on the median of whole-download efficiencies; the block figure is shown
    // beside it.
    const double value = median(efficiencies);
    return {measure,
            QStringLiteral("%1 (median block %2)")
                .arg(value, 0, 'f', 3)
                .arg(median(blockEfficiencies), 0, 'f', 3),
            kEfficiencyGoal, value >= 0.97};
}

} // namespace

QList<Row> downloadEfficiency(const ImageForDownload& image, int runs)
{
    // Two rows, 115200 first, each from its own session and so its own emulator.
    return {efficiencyAt(image, 115200, runs), efficiencyAt(image, 230400, runs)};
}

Row handshakeOverhead(const ImageForDownload& image, int runs)
{
    // The block count in the heading is the number of bytes the download expects back, less 2.
    const qint32 blocks = qint32(downloadBytes(image.total).in) - 2;
    const QString measure =
        QStringLiteral("handshake, software time per block (median of %1 x %2 blocks, no pacing)")
            .arg(runs)
            .arg(blocks);
    // Without pacing the line takes no time, so the gaps show only the two programs' own handling.
    Session session({QStringLiteral("--no-pacing")}, 230400);
    if (!session.error.isEmpty())
        return failedRow(measure, kHandshakeGoal, session.error);
    QList<double> gaps;
    for (int run = 1; run <= runs; ++run) {
        const auto clock = downloadOnce(session.link, image);
        if (!clock)
            return failedRow(
                measure, kHandshakeGoal,
                QStringLiteral("다운로드가 끝나지 않았거나 주고받은 바이트 수가 틀립니다."));
        // From the answer to "ErasE", the one before the first block, on.
        const QList<double> runGaps = clock->gapsMs(1);
        note(QStringLiteral("페이싱 없는 다운로드 %1/%2: %3 s, 블록 중앙값 %4 ms")
                 .arg(run)
                 .arg(runs)
                 .arg(clock->wallSeconds(), 0, 'f', 3)
                 .arg(median(runGaps), 0, 'f', 4));
        // The gaps of all runs are pooled, so the median is over every block of every run.
        gaps += runGaps;
    }
    const double value = median(gaps);
    return {measure, QStringLiteral("%1 ms").arg(value, 0, 'f', 3), kHandshakeGoal, value < 0.2};
}

} // namespace velix::bench
