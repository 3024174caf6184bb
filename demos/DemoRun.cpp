// SPDX-License-Identifier: MIT
#include "demos/DemoRun.h"

#include "link/SerialLink.h"

namespace velix::demos {

DemoRun::DemoRun(link::SerialLink& link, DemoScript script, const PauseCount& pauseCount,
                 QObject* parent)
    : QObject(parent), m_link(link), m_hold(link), m_script(std::move(script))
{
    // Single-shot, because nextCycle starts it again after each cycle's writes.
    m_pause.setSingleShot(true);
    m_pause.setTimerType(Qt::PreciseTimer);
    // The pause is worked out once, from the script's pauseInner, when the run is built.
    const auto pause = pauseCount.pause(m_script.pauseInner);
    m_pause.setInterval(std::chrono::round<std::chrono::milliseconds>(pause));
    connect(&m_pause, &QTimer::timeout, this, &DemoRun::nextCycle);
}

void DemoRun::start()
{
    // The link is held before the opening is written, so nothing else goes out between the demo's
    // units.
    m_hold.take();
    write(m_script.opening);
    nextCycle();
}

void DemoRun::stop()
{
    // A run that is already finished returns here, so finished is not emitted a second time.
    if (m_cycle == m_script.cycles.size() && !m_pause.isActive())
        return; // already over
    m_pause.stop();
    m_cycle = m_script.cycles.size();
    finish();
}

void DemoRun::nextCycle()
{
    if (m_cycle == m_script.cycles.size())
        return finish();
    write(m_script.cycles[m_cycle++]);
    m_pause.start();
}

void DemoRun::finish()
{
    m_hold.release();
    emit finished();
}

void DemoRun::write(const QList<QByteArray>& units)
{
    for (const QByteArray& unit : units)
        m_link.write(unit);
}

} // namespace velix::demos
