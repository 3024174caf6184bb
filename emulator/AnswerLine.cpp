// SPDX-License-Identifier: MIT
#include "emulator/AnswerLine.h"

#include "base/UiText.h"
#include "emulator/NotifierRelease.h"
#include "emulator/SystemError.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace velix::emulator {

AnswerLine::AnswerLine(QObject* parent) : QObject(parent)
{
    // Started here so that every nsecsElapsed() in send() and writeDue() measures from one fixed
    // origin.
    m_clock.start();
    connect(&m_timer, &PreciseTimer::timeout, this, &AnswerLine::writeDue);
}

void AnswerLine::attach(int fd)
{
    // Dropping the old notifier and queue first keeps answers meant for a previous descriptor from
    // reaching the new one.
    detach();
    m_fd = fd;
    m_writable = new QSocketNotifier(fd, QSocketNotifier::Write, this);
    // Kept off until a due answer could not be written; a writable terminal would otherwise wake
    // writeDue() continuously.
    m_writable->setEnabled(false);
    connect(m_writable, &QSocketNotifier::activated, this, &AnswerLine::writeDue);
}

void AnswerLine::detach()
{
    releaseNotifier(m_writable);
    m_timer.stop();
    m_queue.clear();
    m_lineFreeAtNs = 0; // a line plugged in again starts idle
    m_fd = -1;
}

bool AnswerLine::send(const QByteArray& bytes, qint64 lineNs, qint64 delayNs)
{
    // With no line attached, or nothing to send, the call counts as accepted.
    if (m_fd < 0 || bytes.isEmpty())
        return true;
    if (waitingBytes() + bytes.size() > kMaxWaitingBytes)
        return false;
    const qint64 now = m_clock.nsecsElapsed();
    // Each answer crosses the line after the one before it: at now 0 with lineNs 1000 and no
    // delay, the first is due at 1000 and a second sent at once is due at max(0, 1000) + 1000 =
    // 2000.
    m_lineFreeAtNs = std::max(now + delayNs, m_lineFreeAtNs) + lineNs;
    m_queue.append({m_lineFreeAtNs, bytes});
    // An answer that is already due is written straight away rather than on the next timer tick.
    writeDue();
    return true;
}

qsizetype AnswerLine::waitingBytes() const
{
    qsizetype n = 0;
    for (const Answer& answer : m_queue)
        n += answer.bytes.size() - answer.sent;
    return n;
}

void AnswerLine::writeDue()
{
    const qint64 now = m_clock.nsecsElapsed();
    while (m_fd >= 0 && !m_queue.isEmpty() && m_queue.front().dueNs <= now) {
        Answer& answer = m_queue.front();
        const ssize_t n = ::write(m_fd, answer.bytes.constData() + answer.sent,
                                  size_t(answer.bytes.size() - answer.sent));
        if (n < 0 && errno == EINTR)
            continue;
        // The terminal is full; the notifier set up below resumes writing once it has room.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n < 0) {
            const int error = errno;
            // Any other error drops only this answer, and the loop goes on to the next.
            m_queue.removeFirst();
            emit problem(systemError(base::ui("답을 보낼 수 없습니다"), error));
            continue;
        }
        // After a partial write the answer stays at the front, and `sent` marks where the next
        // write resumes.
        answer.sent += n;
        if (answer.sent == answer.bytes.size()) {
            const QByteArray done = m_queue.takeFirst().bytes;
            emit written(done);
        }
    }
    // A due answer still queued means the write would block, so the notifier waits for room;
    // otherwise the timer waits for the next due time.
    const bool blocked = !m_queue.isEmpty() && m_queue.front().dueNs <= now;
    if (m_writable)
        m_writable->setEnabled(blocked);
    if (m_queue.isEmpty() || blocked)
        m_timer.stop();
    else
        m_timer.startIn(m_queue.front().dueNs - now);
}

} // namespace velix::emulator
