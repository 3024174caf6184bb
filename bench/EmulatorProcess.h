// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace velix::bench {

// velix-emulator as a user runs it: its own process, headless, its pseudo-terminal's path
// read from its first line of output. Ended with SIGTERM when this goes away.
class EmulatorProcess
{
public:
    explicit EmulatorProcess(const QStringList& extraArguments = {});
    ~EmulatorProcess();
    EmulatorProcess(const EmulatorProcess&) = delete;
    EmulatorProcess& operator=(const EmulatorProcess&) = delete;

    // The pseudo-terminal to open; empty when the emulator did not start (see error()).
    QString ptyPath() const { return m_ptyPath; }
    QString error() const { return m_error; }
    // Its process id while it runs, for reading its CPU time from /proc.
    qint64 processId() const { return m_process.processId(); }

private:
    QProcess m_process;
    QString m_ptyPath;
    QString m_error;
};

} // namespace velix::bench
