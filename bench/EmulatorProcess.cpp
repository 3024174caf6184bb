// SPDX-License-Identifier: MIT
#include "EmulatorProcess.h"

namespace velix::bench {

EmulatorProcess::EmulatorProcess(const QStringList& extraArguments)
{
    // Its warnings (rates that differ) would mean the measure is wrong: let them show.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(VELIX_EMULATOR_PATH),
                    QStringList{QStringLiteral("--headless")} + extraArguments);
    // A process that has not started within 5 s leaves ptyPath empty and says why in error().
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("velix-emulator를 시작할 수 없습니다: ") + m_process.errorString();
        return;
    }
    // Waits in steps of up to 5 s until a whole line is in. It stops early when no output comes
    // within a step.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(5000)) {
    }
    // The first line, trimmed, is the path. Without it, error() says so.
    m_ptyPath = QString::fromUtf8(m_process.readLine()).trimmed();
    if (m_ptyPath.isEmpty())
        m_error = QStringLiteral("velix-emulator가 가상 단자의 경로를 쓰지 않았습니다.");
}

EmulatorProcess::~EmulatorProcess()
{
    // There is nothing to end when the process never started or has exited.
    if (m_process.state() == QProcess::NotRunning)
        return;
    // SIGTERM first, with 3 s to exit, then SIGKILL and a last wait of 1 s.
    m_process.terminate();
    if (!m_process.waitForFinished(3000))
        m_process.kill();
    m_process.waitForFinished(1000);
}

} // namespace velix::bench
