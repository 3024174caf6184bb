// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QTimer>

namespace velix::link {

class SerialLink;

// One wait for the module's answer. It ends once: with the answer taken into the link's
// reply buffer, with a timeout (the reply buffer untouched), or because no port is open.
// The link creates it and deletes it after it has finished.
class ReplyWait : public QObject
{
    Q_OBJECT
public:
    enum class Outcome { Received, TimedOut, NoPort };
    Q_ENUM(Outcome)

    int expected() const { return m_expected; }
    bool blocksInput() const { return m_blocksInput; }
    bool isFinished() const { return m_finished; }
    // Ends the wait now, as if its time had run out (for tests that should not wait).
    void giveUp();

signals:
    void finished(velix::link::ReplyWait::Outcome outcome);

private:
    friend class SerialLink;
    ReplyWait(SerialLink* link, int expected, bool blocksInput, int timeoutMs);

    SerialLink* m_link;
    int m_expected;
    bool m_blocksInput;
    bool m_finished = false;
    QTimer m_timer;
};

} // namespace velix::link
