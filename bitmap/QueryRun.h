// SPDX-License-Identifier: MIT
#pragma once

#include "link/SerialLink.h"
#include "protocol/QueryAnswer.h"

#include <QObject>
#include <QPointer>

namespace velix::link {
class ReplyWait;
}

namespace velix::bitmap {

// Asks the module one query and reads its answer: the input is cleared first when the query
// wants nothing said earlier to pass for its answer (the free space; the identification takes
// bytes that came before it), the query's packet is written, and the link's own wait takes the
// answer's length or gives up after the link's reply timeout. It holds no widget, so the panels,
// a script run and velix ask alike and show only what it reports. It deletes itself once over.
class QueryRun : public QObject
{
    Q_OBJECT
public:
    enum class End {
        Answered,   // answer() holds what the module said
        NotSent,    // nothing was written: no port is open
        NoAnswer,   // the answer did not come in time, or the wait was given up
        PortClosed, // the port closed before the answer came
    };
    Q_ENUM(End)

    // With the input open during the wait the window may send meanwhile (the identification
    // button asks again on a second click); blocked, the wait holds the link as an exchange.
    QueryRun(link::SerialLink& link, protocol::CommandId query,
             link::SerialLink::InputDuringWait input = link::SerialLink::InputDuringWait::Blocked,
             QObject* parent = nullptr);

    // Clears, writes and waits; finished() comes on a later turn of the event loop, or at once
    // when nothing could be written.
    void start();
    // Ends the wait now, as if its time had run out.
    void giveUp();

    protocol::CommandId query() const { return m_query; }
    // The answer read, once the run has ended Answered.
    const protocol::QueryAnswer& answer() const { return m_answer; }

signals:
    void finished(velix::bitmap::QueryRun::End how);

private:
    void end(End how);

    link::SerialLink& m_link;
    protocol::CommandId m_query;
    link::SerialLink::InputDuringWait m_input;
    protocol::QueryAnswer m_answer;
    QPointer<link::ReplyWait> m_wait;
};

// Whether stray input is cleared before the query is written.
bool clearsInputFirst(protocol::CommandId query);

} // namespace velix::bitmap
