// SPDX-License-Identifier: MIT
#include "line/LineRun.h"

namespace velix::line {

LineRun::LineRun(const QStringList& ports, qint32 baudRate,
                 const std::vector<protocol::ScriptItem>& items, int firstUnit, QObject* parent)
    : QObject(parent)
{
    for (const QString& port : ports) {
        const int index = int(m_runs.size());
        m_runs.push_back(std::make_unique<PortRun>(QStringList{port}, baudRate, items));
        m_units.push_back(firstUnit + index);
        connect(m_runs.back().get(), &PortRun::finished, this, [this, index] {
            emit portFinished(index);
            if (--m_left == 0)
                emit finished();
        });
    }
}

LineRun::~LineRun() = default;

void LineRun::start()
{
    m_left = size();
    if (m_left == 0)
        return emit finished();
    for (const std::unique_ptr<PortRun>& run : m_runs)
        run->start();
}

void LineRun::stop()
{
    for (const std::unique_ptr<PortRun>& run : m_runs)
        run->stop();
}

void LineRun::stopNow()
{
    for (const std::unique_ptr<PortRun>& run : m_runs)
        run->stopNow();
}

std::vector<PortResult> LineRun::results() const
{
    std::vector<PortResult> results;
    for (size_t i = 0; i < m_runs.size(); ++i) {
        results.push_back(m_runs[i]->result());
        results.back().unit = m_units[i];
    }
    return results;
}

} // namespace velix::line
