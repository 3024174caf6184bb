// SPDX-License-Identifier: MIT
#pragma once

#include "applogic/ScriptPreview.h"

#include <QObject>
#include <QThreadPool>

#include <optional>

namespace velix::applogic {

// Draws previews in a worker thread so that typing never waits for the model. One drawing
// runs at a time; what is asked meanwhile replaces what was waiting, so after a burst of
// keystrokes only the newest text is drawn. A result is shown only when it is newer than the
// one shown: a stale drawing never replaces a newer one.
class PreviewQueue : public QObject
{
    Q_OBJECT
public:
    explicit PreviewQueue(QObject* parent = nullptr);
    // Waits for the drawing under way; what it drew is dropped.
    ~PreviewQueue() override;

    // Asks for a drawing; returns its number, which grows with every request.
    quint64 request(const PreviewRequest& request);
    // The number of the drawing shown last; 0 before the first.
    quint64 shown() const { return m_shown; }
    // Nothing under way and nothing waiting.
    bool idle() const { return !m_busy && !m_waiting; }

signals:
    // A drawing newer than any shown before it is done.
    void drawn(const velix::applogic::ScriptPreview& preview, quint64 number);

private:
    struct Waiting
    {
        PreviewRequest request;
        quint64 number = 0;
    };
    void startNext();
    void onDrawn(const ScriptPreview& preview, quint64 number);

    QThreadPool m_pool;
    std::optional<Waiting> m_waiting;
    bool m_busy = false;
    quint64 m_asked = 0;
    quint64 m_shown = 0;
};

} // namespace velix::applogic
