// SPDX-License-Identifier: MIT
#include "WindowBench.h"

#include "CpuTime.h"
#include "EmulatorProcess.h"
#include "LineSetup.h"
#include "TrafficClock.h"
#include "Wait.h"
#include "app/ExpectedScreenWindow.h"
#include "app/MainWindow.h"
#include "app/TrafficMonitor.h"
#include "applogic/ExpectedScreen.h"
#include "demos/RandomSequence.h"
#include "link/QtSerialDevice.h"
#include "panels/BmpPanel.h"
#include "panels/FolderLists.h"
#include "protocol/BaudRates.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <cmath>
#include <functional>
#include <optional>

namespace velix::bench {

using namespace std::chrono_literals;

namespace {

constexpr qint32 kRate = 230400;
constexpr int kBmpTab = 4;
const QString kGoal = QStringLiteral("within 2 %");

// The panel as a user has it: the window on the emulator's terminal, the BMP tab showing
// the folder. Its expected screen is the bench's, so that the bench can stop it following
// the link.
struct PanelWindow
{
    link::SerialLink link{new link::QtSerialDevice, protocol::kStartBaudRate};
    demos::RandomSequence random;
    applogic::ExpectedScreen expected;
    app::MainWindow window;

    PanelWindow(const QString& port, const QString& folder)
        : window(link, random, {port}, nullptr, &expected)
    {
        expected.follow(link);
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
    double seconds = -1; // from the request to the last answer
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
                      (cpuSeconds() - cpuBefore) * 1000, clock.wallSeconds()};
}

Efficiency medians(const QList<Efficiency>& runs)
{
    QList<double> whole;
    QList<double> block;
    QList<double> cpu;
    QList<double> seconds;
    for (const Efficiency& run : runs) {
        whole.append(run.whole);
        block.append(run.block);
        cpu.append(run.cpuMs);
        seconds.append(run.seconds);
    }
    return {median(whole), median(block), median(cpu), median(seconds)};
}

// The download in turn without and with what `turn(true)` switches on (so that a change in
// the machine's load falls on both alike); the medians of each, or why there are none.
struct Turns
{
    Efficiency off;
    Efficiency on;
    QString error;

    // How much longer the download took with it on, in per cent.
    double longerPercent() const { return (on.seconds / off.seconds - 1) * 100; }
};

Turns alternate(const QString& folder, qint32 total, int runs, const QString& what,
                const std::function<void(PanelWindow&, bool)>& turn)
{
    EmulatorProcess emulator;
    if (emulator.ptyPath().isEmpty())
        return {{}, {}, emulator.error()};
    PanelWindow panel(emulator.ptyPath(), folder);
    if (!panel.link.isOpen() || !chooseRate(panel.link, kRate))
        return {{}, {}, QStringLiteral("포트를 열거나 속도를 바꾸지 못했습니다.")};
    QList<Efficiency> off;
    QList<Efficiency> on;
    for (int run = 0; run < 2 * runs; ++run) {
        const bool isOn = run % 2 == 1;
        turn(panel, isOn);
        const std::optional<Efficiency> efficiency = downloadOnce(panel, total);
        if (!efficiency)
            return {
                {},
                {},
                QStringLiteral("창의 다운로드가 끝나지 않았거나 주고받은 바이트 수가 틀립니다.")};
        (isOn ? on : off).append(*efficiency);
        note(QStringLiteral("창에서 다운로드 (%1 %2) %3/%4: 효율 %5, 중앙값 블록의 효율 "
                            "%6, 패널 CPU %7 ms")
                 .arg(what)
                 .arg(isOn ? QStringLiteral("켬") : QStringLiteral("끔"))
                 .arg(run / 2 + 1)
                 .arg(runs)
                 .arg(efficiency->whole, 0, 'f', 4)
                 .arg(efficiency->block, 0, 'f', 4)
                 .arg(efficiency->cpuMs, 0, 'f', 0));
    }
    return {medians(off), medians(on), {}};
}

} // namespace

Row monitorDuringDownload(const QString& folder, qint32 total, int runs)
{
    const QString measure =
        QStringLiteral("traffic monitor shown during the download, %1 baud (median of %2 each)")
            .arg(kRate)
            .arg(runs);
    const Turns turns = alternate(folder, total, runs, QStringLiteral("통신 모니터"),
                                  [](PanelWindow& panel, bool on) {
                                      app::TrafficMonitor* monitor = panel.window.trafficMonitor();
                                      if (monitor->isVisible() != on)
                                          monitor->toggle();
                                  });
    if (!turns.error.isEmpty())
        return failedRow(measure, kGoal, turns.error);
    const Efficiency& withMonitor = turns.on;
    const Efficiency& without = turns.off;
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

Row expectedScreenDuringDownload(const QString& folder, qint32 total, int runs)
{
    const QString measure =
        QStringLiteral("expected screen during the download, %1 baud (median of %2 each)")
            .arg(kRate)
            .arg(runs);
    // Off, the model hears nothing of the link and its window is hidden; on, it decodes every
    // byte written and its window is shown.
    const Turns turns = alternate(
        folder, total, runs, QStringLiteral("예상 화면"), [](PanelWindow& panel, bool on) {
            QObject::disconnect(&panel.link, nullptr, &panel.expected, nullptr);
            if (on)
                panel.expected.follow(panel.link);
            panel.window.expectedScreen()->setVisible(on);
        });
    if (!turns.error.isEmpty())
        return failedRow(measure, kGoal, turns.error);
    const double longer = turns.longerPercent();
    return {measure,
            QStringLiteral("%1 s on, %2 s off (%3 %); panel CPU %4 / %5 ms")
                .arg(turns.on.seconds, 0, 'f', 3)
                .arg(turns.off.seconds, 0, 'f', 3)
                .arg(longer, 0, 'f', 1)
                .arg(turns.on.cpuMs, 0, 'f', 0)
                .arg(turns.off.cpuMs, 0, 'f', 0),
            kGoal, longer <= 2};
}

} // namespace velix::bench
