// SPDX-License-Identifier: MIT
#include "applogic/PreviewQueue.h"

#include <QMetaObject>

namespace velix::applogic {

PreviewQueue::PreviewQueue(QObject* parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(1);
}

// The worker posts its result to this object; once it has finished, the result still queued
// goes with the object.
PreviewQueue::~PreviewQueue()
{
    m_pool.waitForDone();
}

quint64 PreviewQueue::request(const PreviewRequest& request)
{
    m_waiting = Waiting{request, ++m_asked};
    if (!m_busy)
        startNext();
    return m_asked;
}

void PreviewQueue::startNext()
{
    if (!m_waiting)
        return;
    Waiting next = std::move(*m_waiting);
    m_waiting.reset();
    m_busy = true;
    m_pool.start([this, next = std::move(next)] {
        ScriptPreview preview = drawPreview(next.request);
        QMetaObject::invokeMethod(
            this,
            [this, preview = std::move(preview), number = next.number] {
                onDrawn(preview, number);
            },
            Qt::QueuedConnection);
    });
}

void PreviewQueue::onDrawn(const ScriptPreview& preview, quint64 number)
{
    m_busy = false;
    // Shown even while a newer text waits, so that the screen follows steady typing; never
    // over a newer drawing.
    if (number > m_shown) {
        m_shown = number;
        emit drawn(preview, number);
    }
    startNext();
}

} // namespace velix::applogic
