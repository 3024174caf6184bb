// SPDX-License-Identifier: MIT
#include "line/LineRun.h"

#include "line/PortPattern.h"

namespace velix::line {

LineRun::LineRun(const QStringList& ports, qint32 baudRate,
                 const std::vector<protocol::ScriptItem>& items, int firstUnit, QObject* parent)
    : QObject(parent), m_firstUnit(firstUnit)
{
    for (const QString& port : ports) {
        // The index is taken before the push, so it matches this PortRun's slot in m_runs; each
        // lambda keeps its own copy, so portFinished names the right port and result(index) finds
        // it.
        const int index = int(m_runs.size());
        m_runs.push_back(std::make_unique<PortRun>(QStringList{port}, baudRate, items));
        connect(m_runs.back().get(), &PortRun::finished, this, [this, index] {
            emit portFinished(index);
            // m_left is set to size() by start() and counts down once per port, so only the last
            // port to end emits finished().
            if (--m_left == 0)
                emit finished();
        });
    }
}

LineRun::~LineRun() = default;

void LineRun::start()
{
    m_left = size();
    // With no ports no PortRun will ever finish, so finished() is emitted here, inside start()
    // itself.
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

PortResult LineRun::result(int index) const
{
    PortResult result = m_runs[size_t(index)]->result();
    // Units follow port order: with firstUnit 5, the port at index 2 is unit 7.
    result.unit = m_firstUnit + index;
    result.byId = byIdName(result.port);
    return result;
}

std::vector<PortResult> LineRun::results() const
{
    std::vector<PortResult> results;
    for (int i = 0; i < size(); ++i)
        results.push_back(result(i));
    return results;
}

} // namespace velix::line
