// SPDX-License-Identifier: MIT
#include "bitmap/DirectLoadRun.h"

#include "bitmap/ModuleGivesUp.h"
#include "link/SerialLink.h"

#include <QTimer>

namespace velix::bitmap {

namespace {
// Bytes written per turn of the event loop at most: small enough for the window to paint
// between slices.
constexpr qsizetype kSliceBytes = 512;
// The file is written no further ahead of the line than this much line time: enough that a
// timer that wakes late never leaves the line idle, little enough that a stop takes effect at
// once and knows how much of the picture the module has got.
constexpr std::chrono::milliseconds kLead{200};
} // namespace

DirectLoadRun::DirectLoadRun(link::SerialLink& link, QByteArray head, QByteArray file,
                             QObject* parent)
    : QObject(parent), m_link(link), m_hold(link), m_head(std::move(head)), m_file(std::move(file))
{
}

void DirectLoadRun::start()
{
    m_hold.take();
    m_link.quietHold().whenOver(this, [this] {
        if (m_finished) // stopped while it waited
            return;
        m_headSent = true;
        // Without a port the head is refused (the link says so) and nothing more is tried.
        if (!m_link.write(m_head.left(3)) || !m_link.write(m_head.mid(3)))
            return finish();
        QTimer::singleShot(0, this, &DirectLoadRun::sendSlice);
    });
}

// What is written goes out whole; the module then waits for the rest of the picture.
void DirectLoadRun::stop()
{
    if (m_finished)
        return;
    m_stopped = true;
    m_expected = m_headSent ? m_file.size() - m_sent : 0;
    if (m_expected > 0)
        holdUntilModuleGivesUp(m_link, Unfinished::DirectLoad);
    finish();
}

void DirectLoadRun::sendSlice()
{
    if (m_finished)
        return;
    using namespace std::chrono;
    const qint64 room =
        std::max<qint64>(0, (kLead - m_link.lineTimeLeft()).count() * m_link.baudRate() / 10000);
    const qsizetype end =
        std::min(m_sent + qsizetype(std::min<qint64>(room, kSliceBytes)), m_file.size());
    const qsizetype before = m_sent;
    for (; m_sent < end; ++m_sent) {
        // A port lost on the way ends the load; the link has said so.
        if (!m_link.write(QByteArray(1, m_file.at(m_sent))))
            return finish();
    }
    if (m_sent > before)
        emit progress(m_sent, m_file.size());
    if (m_sent == m_file.size())
        return awaitLine();
    // The next slice at once while there is room, else once half the lead has gone out.
    const milliseconds wait =
        room > kSliceBytes ? 0ms : std::max(1ms, m_link.lineTimeLeft() - kLead / 2);
    QTimer::singleShot(wait, Qt::PreciseTimer, this, &DirectLoadRun::sendSlice);
}

// Writes only queue: the load is over once its last byte has left the line. Until then a stop
// still cuts it short, and the module still waits for the rest of the picture.
void DirectLoadRun::awaitLine()
{
    if (m_finished)
        return;
    using namespace std::chrono;
    const milliseconds left = m_link.lineTimeLeft();
    if (m_link.isOpen() && (left > 0ms || m_link.bytesToWrite() > 0))
        return QTimer::singleShot(std::max(left, 1ms), Qt::PreciseTimer, this,
                                  &DirectLoadRun::awaitLine);
    finish();
}

void DirectLoadRun::finish()
{
    m_finished = true;
    m_hold.release();
    emit finished(m_sent);
}

} // namespace velix::bitmap
