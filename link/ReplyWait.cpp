// SPDX-License-Identifier: MIT
#include "link/ReplyWait.h"

#include "link/SerialLink.h"

namespace velix::link {

// Parents the wait to the link and starts a single-shot precise timer of timeoutMs; when it fires,
// giveUp() hands the wait back to the link's finishWait as TimedOut.
ReplyWait::ReplyWait(SerialLink* link, int expected, bool blocksInput, int timeoutMs)
    : QObject(link), m_link(link), m_expected(expected), m_blocksInput(blocksInput)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(timeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &ReplyWait::giveUp);
    m_timer.start();
}

void ReplyWait::giveUp()
{
    m_link->finishWait(this, Outcome::TimedOut);
}

} // namespace velix::link
