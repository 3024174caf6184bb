// SPDX-License-Identifier: MIT
#include "bitmap/QueryRun.h"

#include "link/ReplyWait.h"
#include "protocol/Packet.h"

namespace velix::bitmap {

using protocol::CommandId;

// The free space is read after clearing what came before, so no earlier answer passes for it;
// the identification counts bytes that came earlier toward its answer.
bool clearsInputFirst(CommandId query)
{
    return query == CommandId::FreeSpace;
}

QueryRun::QueryRun(link::SerialLink& link, CommandId query, link::SerialLink::InputDuringWait input,
                   QObject* parent)
    : QObject(parent), m_link(link), m_query(query), m_input(input), m_answer(query)
{
}

void QueryRun::start()
{
    const protocol::CommandSpec& spec = protocol::command(m_query);
    if (clearsInputFirst(m_query))
        m_link.clearInput();
    if (!m_link.write(protocol::buildPacket(spec, {})))
        return end(End::NotSent);
    m_wait = m_link.waitForReply(spec.replyBytes(), m_input);
    connect(m_wait, &link::ReplyWait::finished, this, [this](link::ReplyWait::Outcome outcome) {
        switch (outcome) {
        case link::ReplyWait::Outcome::Received:
            // The wait took exactly the answer's length, so the reading always says something.
            m_answer = protocol::readAnswer(m_query, m_link.reply()).value_or(m_answer);
            return end(End::Answered);
        case link::ReplyWait::Outcome::TimedOut:
            return end(End::NoAnswer);
        case link::ReplyWait::Outcome::NoPort:
            return end(End::PortClosed);
        }
    });
}

void QueryRun::giveUp()
{
    if (m_wait)
        m_wait->giveUp();
}

void QueryRun::end(End how)
{
    emit finished(how);
    deleteLater();
}

} // namespace velix::bitmap
