// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <chrono>
#include <optional>

namespace velix::bitmap {

// How a download ended.
enum class DownloadEnd {
    Done,
    NoAnswer,  // no answer to the request: no port, not connected, off, or too old
    OldModule, // the module answered the request with something other than "K"
    LineError, // an answer went missing during the transfer, or the port was lost
    Cancelled, // the user stopped it; the module's image memory holds no usable file
    // No answer to a request sent just after a download or a load was left unfinished: the
    // module may still be inside it rather than off or unplugged.
    NoAnswerSoonAfterStop,
};

// When a step throws away what has arrived and not been read.
enum class ClearInput {
    No,
    BeforeWrites, // what came before the writes must not pass for their answer
    AfterWrites,  // nor what comes while they are queued: they have not left yet, so the answer
                  // to them cannot be among it
};

// What the link does next, in this order: clear what has arrived when asked, write each unit in
// a write of its own, then wait for the module's one-byte answer; or the download has ended.
struct DownloadStep
{
    ClearInput clear = ClearInput::No;
    QList<QByteArray> writes;
    bool awaitAnswer = false;
    std::optional<DownloadEnd> end;
};

// The image download as a state machine, without a port: answers in, bytes to write out.
// The module acknowledges the request with "K", takes the block count and "ErasE", and then
// answers one byte before each 256-byte block and once after the last one.
class DownloadMachine
{
public:
    enum class Silence { TimedOut, PortLost };

    // imageFile is the whole image file; total the image total of its records (1 to the limit).
    DownloadMachine(QByteArray imageFile, qint32 total);

    DownloadStep start();
    DownloadStep onAnswer(QByteArrayView answer);
    DownloadStep onSilence(Silence why);
    // Stops the download at the module's next answer: the block under way goes out whole
    // with its "WritE", and its answer is taken, so it cannot pass for the answer to the next
    // command. A download whose last block is out completes instead.
    void requestCancel() { m_cancelRequested = true; }
    bool cancelRequested() const { return m_cancelRequested; }

    int blockCount() const { return m_blockCount; }
    int blocksSent() const { return m_blocksSent; }
    // Blocks the module has answered.
    int blocksDone() const { return m_blocksDone; }
    // The line time of the blocks not yet answered, each with its "WritE", at baudRate with
    // ten bits a byte.
    std::chrono::milliseconds timeLeft(qint32 baudRate) const;
    // The download bar: its maximum is a quarter of the total; every byte sent moves it a
    // quarter step, and it stops one step short of full.
    int barMaximum() const { return m_total / 4; }
    int barValue() const;
    bool hasEnded() const { return m_stage == Stage::Ended; }
    // From the module's acknowledge on, the download bar shows the transfer.
    bool transferStarted() const { return m_transferStarted; }

private:
    enum class Stage { Idle, Requested, Erasing, Blocks, LastAnswer, Ended };

    DownloadStep nextBlock();
    DownloadStep end(DownloadEnd how);

    QByteArray m_file;
    qint32 m_total;
    int m_blockCount;
    int m_blocksSent = 0;
    int m_blocksDone = 0;
    bool m_cancelRequested = false;
    Stage m_stage = Stage::Idle;
    bool m_transferStarted = false;
};

} // namespace velix::bitmap
