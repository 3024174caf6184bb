// SPDX-License-Identifier: MIT
#include "bitmap/DirectLoadRun.h"

#include "link/SerialLink.h"

#include <QTimer>

namespace velix::bitmap {

namespace {
// Bytes written per turn of the event loop: small enough for the window to paint between
// slices, large enough that a 1 MiB file is queued within a few seconds.
constexpr qsizetype kSliceBytes = 512;
} // namespace

DirectLoadRun::DirectLoadRun(link::SerialLink& link, QByteArray head, QByteArray file,
                             QObject* parent)
    : QObject(parent), m_link(link), m_hold(link), m_head(std::move(head)), m_file(std::move(file))
{
}

void DirectLoadRun::start()
{
    m_hold.take();
    // Without a port the head is refused (the link says so) and nothing more is tried.
    if (!m_link.write(m_head.left(3)) || !m_link.write(m_head.mid(3)))
        return finish();
    QTimer::singleShot(0, this, &DirectLoadRun::sendSlice);
}

void DirectLoadRun::sendSlice()
{
    const qsizetype end = std::min(m_sent + kSliceBytes, m_file.size());
    for (; m_sent < end; ++m_sent) {
        // A port lost on the way ends the load; the link has said so.
        if (!m_link.write(QByteArray(1, m_file.at(m_sent))))
            return finish();
    }
    emit progress(m_sent, m_file.size());
    if (m_sent == m_file.size())
        return finish();
    QTimer::singleShot(0, this, &DirectLoadRun::sendSlice);
}

void DirectLoadRun::finish()
{
    m_hold.release();
    emit finished(m_sent);
}

} // namespace velix::bitmap
