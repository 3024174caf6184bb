// SPDX-License-Identifier: MIT
#pragma once

#include "line/PortResult.h"
#include "line/PortRun.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

namespace velix::line {

// One script on many ports at the same time, each port at its own pace on its own link: one
// port's failure (a refused open, no answer, a pulled cable) ends that port's run and no
// other. Everything runs in the one event loop; a port waits on its line, never on another.
class LineRun : public QObject
{
    Q_OBJECT
public:
    // Units are numbered from firstUnit in the order of the ports.
    LineRun(const QStringList& ports, qint32 baudRate,
            const std::vector<protocol::ScriptItem>& items, int firstUnit = 1,
            QObject* parent = nullptr);
    ~LineRun() override;

    void start();
    // Every port stops after its item under way.
    void stop();
    // Every port stops as soon as it can.
    void stopNow();

    int size() const { return int(m_runs.size()); }
    PortRun& port(int index) { return *m_runs[size_t(index)]; }
    bool isFinished() const { return m_left == 0; }
    // How a port's run ended, with its unit and its by-id name.
    PortResult result(int index) const;
    // Every port's, in the order of the ports.
    std::vector<PortResult> results() const;

signals:
    void portFinished(int index);
    void finished();

private:
    std::vector<std::unique_ptr<PortRun>> m_runs;
    int m_firstUnit;
    int m_left = 0;
};

} // namespace velix::line
