// SPDX-License-Identifier: MIT
#include "bitmap/DownloadRun.h"

#include "bitmap/ModuleGivesUp.h"
#include "link/SerialLink.h"
#include "protocol/ModuleSilence.h"

namespace velix::bitmap {

using link::ReplyWait;

DownloadRun::DownloadRun(link::SerialLink& link, QByteArray imageFile, qint32 total,
                         QObject* parent)
    : QObject(parent), m_link(link), m_hold(link), m_machine(std::move(imageFile), total)
{
}

namespace {

// Endings after which the module may still wait for a block. Done and another module's answer
// leave it listening for commands; an unanswered request too, as the wait for its answer
// outlasts the module's silence; without a port there is nothing to wait for.
static_assert(link::SerialLink::kReplyTimeout >= protocol::kModuleSilence,
              "an unanswered request leaves the module listening again");

bool leavesModuleInside(DownloadEnd how)
{
    return how == DownloadEnd::Cancelled || how == DownloadEnd::LineError;
}

} // namespace

void DownloadRun::start()
{
    m_hold.take();
    m_link.quietHold().whenOver(this, [this] {
        m_soonAfterHold = soonAfterHold(m_link);
        perform(m_machine.start());
    });
}

void DownloadRun::perform(const DownloadStep& step)
{
    if (step.clear == ClearInput::BeforeWrites)
        m_link.clearInput();
    for (const QByteArray& unit : step.writes)
        m_link.write(unit);
    if (step.clear == ClearInput::AfterWrites)
        m_link.clearInput();
    if (m_machine.transferStarted())
        emit progress(m_machine.barValue(), m_machine.barMaximum());
    if (step.end) {
        DownloadEnd how = *step.end;
        if (how == DownloadEnd::NoAnswer && m_soonAfterHold)
            how = DownloadEnd::NoAnswerSoonAfterStop;
        // Taken before the run lets go, so the link is never free in between.
        if (leavesModuleInside(how) && m_link.isOpen())
            holdUntilModuleGivesUp(m_link, Unfinished::Download);
        m_hold.release();
        emit finished(how);
        return;
    }
    if (!step.awaitAnswer)
        return;
    // A lost port ends the wait at once, so a pulled cable ends the download at once.
    ReplyWait* wait = m_link.waitForReply(1);
    connect(wait, &ReplyWait::finished, this, [this](ReplyWait::Outcome outcome) {
        switch (outcome) {
        case ReplyWait::Outcome::Received:
            perform(m_machine.onAnswer(m_link.reply()));
            break;
        case ReplyWait::Outcome::TimedOut:
            perform(m_machine.onSilence(DownloadMachine::Silence::TimedOut));
            break;
        case ReplyWait::Outcome::NoPort:
            perform(m_machine.onSilence(DownloadMachine::Silence::PortLost));
            break;
        }
    });
}

} // namespace velix::bitmap
