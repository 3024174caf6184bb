// SPDX-License-Identifier: MIT
#include "link/SerialLink.h"

#include <QTimer>
#include <algorithm>
#include <utility>

namespace velix::link {

using namespace std::chrono;

SerialLink::SerialLink(PortDevice* device, qint32 baudRate, QObject* parent)
    : QObject(parent), m_device(device), m_baudRate(baudRate)
{
    m_device->setParent(this);
    m_clock.start();
    connect(m_device, &PortDevice::readyRead, this, &SerialLink::takeInput);
    connect(m_device, &PortDevice::lost, this, &SerialLink::onLost);
}

SerialLink::~SerialLink()
{
    // Waits are children; end them quietly so nobody hears from a half-destroyed link.
    for (const QPointer<ReplyWait>& w : std::as_const(m_waits)) {
        if (w)
            w->disconnect();
    }
}

bool SerialLink::open(const QString& name)
{
    m_portName = name;
    m_unread.clear();
    if (const base::Result<void, PortError> opened = m_device->open(name, m_baudRate); !opened) {
        emit openFailed(name, opened.error());
        emit stateChanged();
        return false;
    }
    m_lineFreeAtNs = m_clock.nsecsElapsed();
    emit stateChanged();
    return true;
}

bool SerialLink::openFirst(const QStringList& candidates)
{
    return std::any_of(candidates.begin(), candidates.end(),
                       [this](const QString& name) { return open(name); });
}

void SerialLink::close()
{
    m_device->close();
    m_unread.clear();
    for (const QPointer<ReplyWait>& w : QList(m_waits))
        finishWait(w, ReplyWait::Outcome::NoPort);
    emit stateChanged();
}

bool SerialLink::isOpen() const
{
    return m_device->isOpen();
}

bool SerialLink::write(const QByteArray& bytes)
{
    if (!m_device->isOpen()) {
        emit writeRefused();
        return false;
    }
    if (bytes.isEmpty())
        return true;
    if (!m_device->write(bytes)) {
        emit outputLost();
        return false;
    }
    // The line is busy from now (or from the end of what is still leaving) for 10 bits a byte:
    // the link opens every port 8N1.
    const qint64 now = m_clock.nsecsElapsed();
    const qint64 lineNs = bytes.size() * 10LL * 1'000'000'000LL / m_baudRate;
    m_lineFreeAtNs = std::max(now, m_lineFreeAtNs) + lineNs;
    emit traffic(Direction::Out, bytes);
    return true;
}

void SerialLink::clearInput()
{
    m_unread.clear();
    if (m_device->isOpen())
        m_device->clearInput();
}

void SerialLink::clearOutput()
{
    if (!m_device->isOpen())
        return;
    const bool cut = outputPending();
    m_device->clearOutput();
    m_lineFreeAtNs = m_clock.nsecsElapsed();
    if (cut)
        emit outputLost();
}

qint64 SerialLink::bytesToWrite() const
{
    return m_device->isOpen() ? m_device->bytesToWrite() : 0;
}

bool SerialLink::outputPending() const
{
    return isOpen() && (lineTimeLeft().count() > 0 || m_device->bytesToWrite() > 0);
}

void SerialLink::drain()
{
    m_device->drain();
}

milliseconds SerialLink::lineTimeLeft() const
{
    const qint64 left = m_lineFreeAtNs - m_clock.nsecsElapsed();
    return left > 0 ? ceil<milliseconds>(nanoseconds(left)) : 0ms;
}

milliseconds SerialLink::lineIdleTime() const
{
    const qint64 idle = m_clock.nsecsElapsed() - m_lineFreeAtNs;
    return idle > 0 ? floor<milliseconds>(nanoseconds(idle)) : 0ms;
}

ReplyWait* SerialLink::waitForReply(int count, InputDuringWait input)
{
    const bool blocks = input == InputDuringWait::Blocked;
    const auto timeout = lineTimeLeft() + m_replyTimeout;
    auto* wait = new ReplyWait(this, count, blocks, int(timeout.count()));
    m_waits.append(wait);
    if (blocks)
        beginExchange();
    // Bytes may already be waiting; look once the caller has connected to the wait.
    QTimer::singleShot(0, wait, [this, wait] {
        if (!m_device->isOpen())
            finishWait(wait, ReplyWait::Outcome::NoPort);
        else
            takeInput();
    });
    return wait;
}

// Everything the port has is read at once, so the port's own buffer never grows; what no wait
// takes is kept up to kUnreadLimit.
void SerialLink::takeInput()
{
    if (m_device->isOpen() && m_device->bytesAvailable() > 0)
        m_unread += m_device->readAll();
    serveWaits();
    if (m_unread.size() > kUnreadLimit) {
        const qsizetype dropped = m_unread.size() - kUnreadLimit;
        m_unread.truncate(kUnreadLimit);
        emit inputDropped(dropped);
    }
}

// The oldest wait that has enough bytes takes its answer's own length, and the next wait may
// take the bytes after it. What a device sends beyond an answer was not asked for: it stays
// unread, kept up to kUnreadLimit like any unasked bytes, and never lengthens the answer.
void SerialLink::serveWaits()
{
    for (;;) {
        const auto ready = std::find_if(m_waits.cbegin(), m_waits.cend(), [this](const auto& w) {
            return w && !w->isFinished() && m_unread.size() >= w->expected();
        });
        if (ready == m_waits.cend())
            return;
        ReplyWait* wait = *ready;
        m_reply = m_unread.first(wait->expected());
        m_unread.remove(0, wait->expected());
        emit traffic(Direction::In, m_reply);
        finishWait(wait, ReplyWait::Outcome::Received);
    }
}

void SerialLink::finishWait(ReplyWait* wait, ReplyWait::Outcome outcome)
{
    if (!wait || wait->m_finished)
        return;
    wait->m_finished = true;
    wait->m_timer.stop();
    m_waits.removeAll(wait);
    if (wait->blocksInput())
        endExchange();
    emit wait->finished(outcome);
    wait->deleteLater();
}

void SerialLink::beginExchange()
{
    if (m_busy++ == 0)
        emit busyChanged(true);
}

void SerialLink::endExchange()
{
    Q_ASSERT(m_busy > 0);
    if (m_busy > 0 && --m_busy == 0)
        emit busyChanged(false);
}

void SerialLink::chooseBaudRate(qint32 rate, const QByteArray& announce)
{
    if (rate <= 0)
        return;
    write(announce);
    beginExchange();
    const auto pause = lineTimeLeft() + m_baudPause;
    QTimer::singleShot(pause, Qt::PreciseTimer, this, [this, rate] {
        applyBaudRate(rate);
        endExchange();
    });
}

void SerialLink::applyBaudRate(qint32 rate)
{
    // With no port open the rate is kept for the next open.
    if (m_device->isOpen()) {
        if (const base::Result<void> set = m_device->setBaudRate(rate); !set) {
            emit baudRateRefused(rate, set.error());
            return;
        }
    }
    m_baudRate = rate;
    emit baudRateChosen(rate);
    emit stateChanged();
}

void SerialLink::onLost(const PortError& error)
{
    m_unread.clear();
    for (const QPointer<ReplyWait>& w : QList(m_waits))
        finishWait(w, ReplyWait::Outcome::NoPort);
    emit lost(m_portName, error);
    emit stateChanged();
}

} // namespace velix::link
