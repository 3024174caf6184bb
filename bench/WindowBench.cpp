// SPDX-License-Identifier: MIT
#include "WindowBench.h"

#include "CpuTime.h"
#include "EmulatorProcess.h"
#include "LineSetup.h"
#include "TrafficClock.h"
#include "Wait.h"
#include "app/MainWindow.h"
#include "app/TrafficMonitor.h"
#include "demos/RandomSequence.h"
#include "link/QtSerialDevice.h"
#include "panels/BmpPanel.h"
#include "panels/FolderLists.h"
#include "protocol/BaudRates.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <cmath>
#include <optional>

namespace velix::bench {

using namespace std::chrono_literals;

namespace {

constexpr qint32 kRate = 230400;
constexpr int kBmpTab = 4;
const QString kGoal = QStringLiteral("within 2 %");

// The panel as a user has it: the window on the emulator's terminal, the BMP tab showing
// the folder.
struct PanelWindow
{
    link::SerialLink link{new link::QtSerialDevice, protocol::kStartBaudRate};
    demos::RandomSequence random;
    app::MainWindow window;

    PanelWindow(const QString& port, const QString& folder) : window(link, random, {port})
    {
        window.show();
        window.tabMain()->setCurrentIndex(kBmpTab);
        window.findChild<panels::BmpPanel*>(QStringLiteral("fraBMP"))
            ->folderLists()
            .setFolder(folder);
    }
    QString status() const
    {
        return window.findChild<QLabel*>(QStringLiteral("lblStatus"))->text();
    }
};

// The whole download's efficiency and that of its median block, and the CPU time the panel's
// side took for it: what the traffic monitor costs shows there even when the machine's own
// stalls hide it in the efficiency.
struct Efficiency
{
    double whole = -1;
    double block = -1;
    double cpuMs = -1;
};

// One click on the download button; nothing when the download did not complete.
std::optional<Efficiency> downloadOnce(PanelWindow& panel, qint32 total)
{
    TrafficClock clock(panel.link);
    const DownloadBytes expected = downloadBytes(total);
    const double cpuBefore = cpuSeconds();
    panel.window.findChild<QPushButton*>(QStringLiteral("Command38"))->click();
    const bool done = waitUntil(
        [&] {
            return !panel.link.isBusy() &&
                   panel.status().endsWith(QStringLiteral("Download Done !"));
        },
        120s);
    if (!done || clock.bytesOut() != expected.out || clock.bytesIn() != expected.in)
        return std::nullopt;
    return Efficiency{clock.efficiency(kRate), clock.medianBlockEfficiency(kRate),
                      (cpuSeconds() - cpuBefore) * 1000};
}

Efficiency medians(const QList<Efficiency>& runs)
{
    QList<double> whole;
    QList<double> block;
    QList<double> cpu;
    for (const Efficiency& run : runs) {
        whole.append(run.whole);
        block.append(run.block);
        cpu.append(run.cpuMs);
    }
    return {median(whole), median(block), median(cpu)};
}

} // namespace

Row monitorDuringDownload(const QString& folder, qint32 total, int runs)
{
    const QString measure =
        QStringLiteral("traffic monitor shown during the download, %1 baud (median of %2 each)")
            .arg(kRate)
            .arg(runs);
    EmulatorProcess emulator;
    if (emulator.ptyPath().isEmpty())
        return failedRow(measure, kGoal, emulator.error());
    PanelWindow panel(emulator.ptyPath(), folder);
    if (!panel.link.isOpen() || !chooseRate(panel.link, kRate))
        return failedRow(measure, kGoal, QStringLiteral("포트를 열거나 속도를 바꾸지 못했습니다."));
    app::TrafficMonitor* monitor = panel.window.trafficMonitor();
    QList<Efficiency> hidden;
    QList<Efficiency> shown;
    // Hidden and shown in turn, so that a change in the machine's load falls on both alike.
    for (int run = 0; run < 2 * runs; ++run) {
        const bool show = run % 2 == 1;
        if (monitor->isVisible() != show)
            monitor->toggle();
        const std::optional<Efficiency> efficiency = downloadOnce(panel, total);
        if (!efficiency)
            return failedRow(
                measure, kGoal,
                QStringLiteral("창의 다운로드가 끝나지 않았거나 주고받은 바이트 수가 틀립니다."));
        (show ? shown : hidden).append(*efficiency);
        note(QStringLiteral("창에서 다운로드 (통신 모니터 %1) %2/%3: 효율 %4, 중앙값 블록의 효율 "
                            "%5, 패널 CPU %6 ms")
                 .arg(show ? QStringLiteral("보임") : QStringLiteral("숨김"))
                 .arg(run / 2 + 1)
                 .arg(runs)
                 .arg(efficiency->whole, 0, 'f', 4)
                 .arg(efficiency->block, 0, 'f', 4)
                 .arg(efficiency->cpuMs, 0, 'f', 0));
    }
    const Efficiency withMonitor = medians(shown);
    const Efficiency without = medians(hidden);
    const double change = (withMonitor.whole - without.whole) / without.whole;
    return {measure,
            QStringLiteral("%1 shown, %2 hidden (%3 %); median block %4 / %5; panel CPU %6 / "
                           "%7 ms")
                .arg(withMonitor.whole, 0, 'f', 3)
                .arg(without.whole, 0, 'f', 3)
                .arg(change * 100, 0, 'f', 1)
                .arg(withMonitor.block, 0, 'f', 3)
                .arg(without.block, 0, 'f', 3)
                .arg(withMonitor.cpuMs, 0, 'f', 0)
                .arg(without.cpuMs, 0, 'f', 0),
            kGoal, std::abs(change) <= 0.02};
}

} // namespace velix::bench
