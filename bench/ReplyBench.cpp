// SPDX-License-Identifier: MIT
#include "ReplyBench.h"

#include "CpuTime.h"
#include "Wait.h"
#include "emulator/PtyHost.h"
#include "link/QtSerialDevice.h"
#include "link/SerialLink.h"
#include "module/ModuleCore.h"
#include "protocol/BaudRates.h"
#include "protocol/CommandTable.h"
#include "protocol/Packet.h"

#include <QElapsedTimer>
#include <QFile>
#include <fcntl.h>
#include <optional>
#include <pty.h>
#include <unistd.h>

namespace velix::bench {

using namespace std::chrono_literals;

namespace {

const QString kLatencyGoal = QStringLiteral("< 1 ms");
const QString kCpuGoal = QStringLiteral("< 10 ms");

// Waits for a two-byte answer; true when it came.
bool awaitAnswer(link::SerialLink& link)
{
    // Stays empty until the ReplyWait finishes; on a 5 s timeout it is still empty, and the
    // comparison below gives false.
    std::optional<link::ReplyWait::Outcome> outcome;
    link::ReplyWait* wait = link.waitForReply(2);
    QObject::connect(wait, &link::ReplyWait::finished,
                     [&outcome](link::ReplyWait::Outcome how) { outcome = how; });
    waitUntil([&] { return outcome.has_value(); }, 5s);
    return outcome == link::ReplyWait::Outcome::Received;
}

// A module that is switched off: a pseudo-terminal whose other end nobody reads or answers.
class SilentLine
{
public:
    // The slave end stays open here so that the link can open it by path; nobody reads the master.
    // If either call fails, m_path stays empty, and idleWaitCpu checks for that.
    SilentLine()
    {
        char name[256];
        if (::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) == 0 &&
            ::ptsname_r(m_master, name, sizeof name) == 0)
            m_path = QFile::decodeName(name);
    }
    ~SilentLine()
    {
        // Only the descriptors openpty set are closed; -1 means it never opened.
        for (int fd : {m_master, m_slave}) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    // Copying is deleted because two copies would close the same descriptors twice.
    SilentLine(const SilentLine&) = delete;
    SilentLine& operator=(const SilentLine&) = delete;
    QString path() const { return m_path; }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
};

} // namespace

Row replyLatency(int samples)
{
    const QString measure =
        QStringLiteral("reply latency, \"R\" \"F\" (median of %1, emulator in process)")
            .arg(samples);
    // With the emulator in this process, answerSent and the end of the link's wait are read on one
    // QElapsedTimer.
    module::ModuleCore core;
    emulator::PtyHost host(core);
    if (const base::Result<void> started = host.start(); !started)
        return failedRow(measure, kLatencyGoal, started.error());
    link::SerialLink link(new link::QtSerialDevice, protocol::kStartBaudRate);
    if (!link.open(host.slavePath()))
        return failedRow(measure, kLatencyGoal, QStringLiteral("가상 단자를 열 수 없습니다."));

    QElapsedTimer clock;
    clock.start();
    qint64 answeredNs = -1;
    QObject::connect(&host, &emulator::PtyHost::answerSent,
                     [&](const QByteArray&) { answeredNs = clock.nsecsElapsed(); });
    const QByteArray query =
        protocol::buildPacket(protocol::command(protocol::CommandId::FreeSpace), {});
    QList<double> latencies;
    for (int i = 0; i < samples; ++i) {
        // Reset on every sample, so a sample where the emulator wrote nothing stays at -1 and
        // fails.
        answeredNs = -1;
        link.write(query);
        if (!awaitAnswer(link) || answeredNs < 0)
            return failedRow(measure, kLatencyGoal,
                             QStringLiteral("에뮬레이터가 답하지 않았습니다."));
        // Measured from the emulator's write to the return of awaitAnswer: an answer written at
        // 1.200 ms and taken at 1.450 ms gives 0.25 ms.
        latencies.append(double(clock.nsecsElapsed() - answeredNs) * 1e-6);
    }
    const double value = median(latencies);
    return {measure, QStringLiteral("%1 ms").arg(value, 0, 'f', 3), kLatencyGoal, value < 1.0};
}

Row idleWaitCpu(int runs)
{
    const QString measure =
        QStringLiteral("CPU time during a 1 s wait with no answer (median of %1)").arg(runs);
    // Declared before the link, so it is destroyed after it and the pty stays open while the link
    // uses it.
    SilentLine line;
    link::SerialLink link(new link::QtSerialDevice, protocol::kStartBaudRate);
    if (line.path().isEmpty() || !link.open(line.path()))
        return failedRow(measure, kCpuGoal, QStringLiteral("가상 단자를 열 수 없습니다."));
    const QByteArray query =
        protocol::buildPacket(protocol::command(protocol::CommandId::FreeSpace), {});
    QList<double> cpuMs;
    for (int run = 1; run <= runs; ++run) {
        QElapsedTimer wall;
        wall.start();
        const double before = cpuSeconds();
        link.write(query);
        // The silent line never writes, so any answer here means the link read something it should
        // not have.
        if (awaitAnswer(link))
            return failedRow(measure, kCpuGoal, QStringLiteral("꺼진 모듈이 답했습니다."));
        // The CPU time spans the write and the whole wait.
        cpuMs.append((cpuSeconds() - before) * 1000.0);
        note(QStringLiteral("답 없는 기다림 %1/%2: %3 ms 동안 CPU %4 ms")
                 .arg(run)
                 .arg(runs)
                 .arg(wall.elapsed())
                 .arg(cpuMs.last(), 0, 'f', 2));
    }
    const double value = median(cpuMs);
    return {measure, QStringLiteral("%1 ms").arg(value, 0, 'f', 2), kCpuGoal, value < 10.0};
}

} // namespace velix::bench
