// SPDX-License-Identifier: MIT
#include "link/QuietHold.h"

#include "link/SerialLink.h"

#include <algorithm>

namespace velix::link {

using namespace std::chrono;

// Built inside the link's own construction: it connects to the link's signals and calls
// nothing of it until a hold starts.
QuietHold::QuietHold(SerialLink& link) : m_link(link)
{
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &QuietHold::step);
    // Without a port there is nothing to keep quiet; the module is out of reach.
    connect(&m_link, &SerialLink::stateChanged, this, [this] {
        if (m_active && !m_link.isOpen())
            finish();
    });
}

void QuietHold::start(milliseconds quiet, const QString& reason)
{
    if (!m_link.isOpen())
        return;
    const milliseconds from = m_link.lineTimeLeft() - m_link.lineIdleTime();
    const qint64 endAt = m_clock.elapsed() + (from + quiet).count();
    if (endAt <= m_clock.elapsed() || (m_active && endAt <= m_endAtMs))
        return;
    m_endAtMs = endAt;
    m_reason = reason;
    if (!m_active) {
        m_active = true;
        m_link.beginExchange();
    }
    step();
}

milliseconds QuietHold::timeLeft() const
{
    return m_active ? milliseconds(std::max<qint64>(0, m_endAtMs - m_clock.elapsed())) : 0ms;
}

QString QuietHold::text() const
{
    return m_reason.arg(double(timeLeft().count()) / 1000, 0, 'f', 1);
}

std::optional<milliseconds> QuietHold::sinceEnd() const
{
    if (m_active || m_endedAtMs < 0)
        return std::nullopt;
    return milliseconds(m_clock.elapsed() - m_endedAtMs);
}

void QuietHold::whenOver(QObject* context, std::function<void()> then)
{
    if (!m_active)
        return then();
    connect(this, &QuietHold::ended, context, std::move(then), Qt::SingleShotConnection);
}

void QuietHold::step()
{
    const milliseconds left = timeLeft();
    if (left <= 0ms)
        return finish();
    emit changed();
    m_timer.start(std::min(left, kTick));
}

// Whoever waited takes the link before the hold lets it go, so the window's input is not
// given back for a moment between the two.
void QuietHold::finish()
{
    m_active = false;
    m_timer.stop();
    m_endedAtMs = m_clock.elapsed();
    emit ended();
    m_link.endExchange();
}

} // namespace velix::link
