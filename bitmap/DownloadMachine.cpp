// SPDX-License-Identifier: MIT
#include "bitmap/DownloadMachine.h"

#include "protocol/DownloadWords.h"

#include <algorithm>

namespace velix::bitmap {

using namespace velix::protocol;

namespace {
constexpr char kFiller = char(0xFF);
}

// Enough blocks for the whole image file, end marker included. For image totals that are a
// multiple of 4, as monochrome pictures always give, this is total / 256 + 1.
DownloadMachine::DownloadMachine(QByteArray imageFile, qint32 total)
    : m_file(std::move(imageFile)), m_total(total),
      m_blockCount(int((qint64(total) + 4 + kBlockBytes - 1) / kBlockBytes))
{
}

int DownloadMachine::barValue() const
{
    const qint64 steps = qint64(m_blocksSent) * kBlockBytes / 4;
    return barMaximum() > 0 ? int(std::min<qint64>(steps, barMaximum() - 1)) : 0;
}

std::chrono::milliseconds DownloadMachine::timeLeft(qint32 baudRate) const
{
    if (baudRate <= 0)
        return {};
    const qint64 bits = qint64(m_blockCount - m_blocksDone) * (kBlockBytes + kWrite.size()) * 10;
    return std::chrono::milliseconds((bits * 1000 + baudRate - 1) / baudRate);
}

DownloadStep DownloadMachine::start()
{
    m_stage = Stage::Requested;
    // What the module said before the request must not pass for its acknowledge.
    return {ClearInput::BeforeWrites, {kDownloadRequest.toByteArray()}, true, {}};
}

DownloadStep DownloadMachine::onAnswer(QByteArrayView answer)
{
    if (m_stage == Stage::Blocks || m_stage == Stage::LastAnswer)
        ++m_blocksDone;
    if (m_stage == Stage::LastAnswer)
        return end(DownloadEnd::Done);
    // The answer just taken closes whatever was under way; nothing more is written, and the
    // module is left waiting for a block, as between any two blocks. A module that has just
    // accepted the request waits for the block count instead, which the user's next command
    // would fill: so the count and the erase still go out, and the cancel ends the download at
    // the erase's answer.
    const bool accepting =
        m_stage == Stage::Requested && !answer.isEmpty() && answer.front() == kDownloadAccepted;
    if (m_cancelRequested && !accepting && m_stage != Stage::Idle && m_stage != Stage::Ended)
        return end(DownloadEnd::Cancelled);
    switch (m_stage) {
    case Stage::Requested: {
        if (answer.isEmpty() || answer.front() != kDownloadAccepted)
            return end(DownloadEnd::OldModule);
        m_stage = Stage::Erasing;
        m_transferStarted = true;
        QByteArray count(2, '\0');
        count[0] = char(m_blockCount & 0xFF);
        count[1] = char(m_blockCount >> 8);
        // A byte that arrives while the count and the erase are still queued cannot be the
        // module's answer to the erase, so it is thrown away once they are written.
        return {ClearInput::AfterWrites, {count, kErase.toByteArray()}, true, {}};
    }
    case Stage::Erasing:
    case Stage::Blocks:
        return nextBlock();
    case Stage::LastAnswer:
    case Stage::Idle:
    case Stage::Ended:
        break;
    }
    return {};
}

DownloadStep DownloadMachine::onSilence(Silence why)
{
    switch (m_stage) {
    case Stage::Requested:
        // Whether the module is silent or the port is missing, nothing is connected to talk to.
        static_cast<void>(why);
        return end(DownloadEnd::NoAnswer);
    case Stage::Erasing:
    case Stage::Blocks:
        return end(DownloadEnd::LineError);
    case Stage::LastAnswer:
        // The last answer only confirms the last block; a lost port may have cut it short.
        return end(why == Silence::PortLost ? DownloadEnd::LineError : DownloadEnd::Done);
    case Stage::Idle:
    case Stage::Ended:
        break;
    }
    return {};
}

// Every byte of a block goes out in a write of its own, then "WritE". A module that said more
// than its one byte last time must not answer this block before it has come.
DownloadStep DownloadMachine::nextBlock()
{
    const qsizetype from = qsizetype(m_blocksSent) * kBlockBytes;
    QByteArray block = m_file.mid(from, kBlockBytes);
    block.append(kBlockBytes - block.size(), kFiller);
    DownloadStep step;
    step.clear = ClearInput::BeforeWrites;
    step.writes.reserve(kBlockBytes + 1);
    for (char byte : std::as_const(block))
        step.writes.append(QByteArray(1, byte));
    step.writes.append(kWrite.toByteArray());
    step.awaitAnswer = true;
    ++m_blocksSent;
    m_stage = m_blocksSent == m_blockCount ? Stage::LastAnswer : Stage::Blocks;
    return step;
}

DownloadStep DownloadMachine::end(DownloadEnd how)
{
    m_stage = Stage::Ended;
    DownloadStep step;
    step.end = how;
    return step;
}

} // namespace velix::bitmap
