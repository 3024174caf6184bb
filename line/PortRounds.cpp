// SPDX-License-Identifier: MIT
#include "line/PortRounds.h"

#include "line/PortPattern.h"

#include <QFileInfo>

namespace velix::line {

PortRounds::PortRounds(QStringList values, int wanted, qint32 baudRate,
                       std::vector<protocol::ScriptItem> items, QObject* parent)
    : QObject(parent), m_values(std::move(values)), m_wanted(wanted), m_baudRate(baudRate),
      m_items(std::move(items))
{
    m_timer.setInterval(kPoll);
    connect(&m_timer, &QTimer::timeout, this, &PortRounds::poll);
}

PortRounds::~PortRounds() = default;

void PortRounds::start()
{
    m_state = State::Plug;
    m_lastCount = -1;
    // The first look is taken at once rather than one kPoll later; the timer runs only while the
    // state is still waiting.
    poll();
    if (m_state != State::Running && m_state != State::Done)
        m_timer.start();
}

void PortRounds::stop()
{
    m_stopAsked = true;
    // A running round is only asked to stop here; end() then comes from the round's finished
    // handler, which sees m_stopAsked.
    if (m_state == State::Running)
        return m_run->stop();
    end();
}

void PortRounds::stopNow()
{
    m_stopAsked = true;
    if (m_state == State::Running)
        return m_run->stopNow();
    end();
}

void PortRounds::poll()
{
    switch (m_state) {
    case State::Plug:
    case State::Settle:
        return pollPlug();
    case State::Unplug:
        return pollUnplug();
    case State::Idle:
    case State::Running:
    case State::Done:
        return;
    }
}

void PortRounds::pollPlug()
{
    const QStringList ports = presentPorts(m_values);
    // Any change in the count, up or down, reports it and drops back to Plug. With two wanted, one
    // port vanishing during Settle makes the count 1, and the wait starts over.
    if (ports.size() != m_lastCount) {
        m_lastCount = int(ports.size());
        emit waitingForPorts(m_lastCount, m_wanted);
        // Any change starts the settling time again.
        m_state = State::Plug;
    }
    if (ports.size() < m_wanted)
        return;
    // Enough ports at least m_wanted, more are all taken, only start the settle clock on this
    // poll. With kPoll 250 and kSettle 1000, a steady set starts its round on the fourth poll
    // after this one.
    if (m_state == State::Plug) {
        m_state = State::Settle;
        m_settled.start();
        return;
    }
    if (m_settled.elapsed() >= kSettle.count())
        startRound(ports);
}

void PortRounds::pollUnplug()
{
    QStringList left;
    // Only this round's own paths must be gone; other ports being present does not hold the wait.
    for (const QString& port : m_roundPorts) {
        if (QFileInfo::exists(port))
            left << port;
    }
    if (left.size() != m_lastCount) {
        m_lastCount = int(left.size());
        emit waitingForUnplug(left);
    }
    if (!left.isEmpty())
        return;
    m_state = State::Plug;
    // Resetting the count makes pollPlug report waitingForPorts afresh for the new wait.
    m_lastCount = -1;
    pollPlug();
}

void PortRounds::startRound(const QStringList& ports)
{
    m_timer.stop();
    m_state = State::Running;
    m_roundPorts = ports;
    // Units continue across rounds: after rounds of three and two ports, the next round starts at
    // unit 6.
    m_run = std::make_unique<LineRun>(ports, m_baudRate, m_items, m_units + 1);
    connect(m_run.get(), &LineRun::finished, this, [this] {
        // m_units grows before roundFinished, so units() already counts this round for its
        // receivers.
        m_units += m_run->size();
        emit roundFinished(m_run.get());
        if (m_stopAsked)
            return end();
        m_state = State::Unplug;
        m_lastCount = -1;
        pollUnplug();
        if (m_state != State::Done)
            m_timer.start();
    });
    emit roundStarted(m_run.get());
    m_run->start();
}

void PortRounds::end()
{
    // Guards against a second finished() when stop() or stopNow() comes after the rounds have
    // ended.
    if (m_state == State::Done)
        return;
    m_timer.stop();
    m_state = State::Done;
    emit finished();
}

} // namespace velix::line
