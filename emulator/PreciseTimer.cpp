// SPDX-License-Identifier: MIT
#include "emulator/PreciseTimer.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace velix::emulator {

PreciseTimer::PreciseTimer(QObject* parent)
    : QObject(parent), m_fd(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
{
    // Without a timerfd (never seen on Linux) the timer still fires, only from the first
    // turn of the event loop rather than at its time; pacing then runs fast, never stuck.
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    m_notifier->setEnabled(false);
    connect(m_notifier, &QSocketNotifier::activated, this, &PreciseTimer::expired);
}

PreciseTimer::~PreciseTimer()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

void PreciseTimer::startIn(qint64 ns)
{
    m_active = true;
    if (m_fd < 0) {
        QMetaObject::invokeMethod(this, &PreciseTimer::expired, Qt::QueuedConnection);
        return;
    }
    // A zero it_value would disarm the timer, so "now" is one nanosecond from now.
    ns = std::max<qint64>(ns, 1);
    itimerspec spec{};
    spec.it_value.tv_sec = time_t(ns / 1'000'000'000);
    spec.it_value.tv_nsec = long(ns % 1'000'000'000);
    ::timerfd_settime(m_fd, 0, &spec, nullptr);
    m_notifier->setEnabled(true);
}

void PreciseTimer::stop()
{
    m_active = false;
    if (m_fd < 0)
        return;
    const itimerspec off{};
    ::timerfd_settime(m_fd, 0, &off, nullptr);
    m_notifier->setEnabled(false);
}

void PreciseTimer::expired()
{
    if (m_fd >= 0) {
        std::uint64_t expirations = 0;
        // Reading clears the descriptor's readiness; nothing to read means a stale wake-up
        // from a start that was replaced or stopped.
        if (::read(m_fd, &expirations, sizeof expirations) != ssize_t(sizeof expirations))
            return;
        m_notifier->setEnabled(false);
    }
    if (!m_active)
        return;
    m_active = false;
    emit timeout();
}

} // namespace velix::emulator
