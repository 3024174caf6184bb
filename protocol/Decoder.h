// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/DecodedItem.h"
#include "protocol/DownloadReceiver.h"
#include "protocol/ModuleSilence.h"
#include "protocol/ModuleText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace velix::protocol {

// Splits the bytes the panel sends into commands, text, back-spaces and junk, by the one
// command table, and follows the image download once its request has come. It never
// blocks and never throws input away silently: whatever it cannot use comes back as an
// Unknown or Dropped item (or an aborted download), so the log shows it. Between feeds it
// keeps no more than one unfinished command: at most kMaxTextBytes of text, the BMP file of
// a direct load (kMaxBmpBytes), or one download block and its word, plus the head.
class Decoder
{
public:
    // A command whose next byte has not come for the module's silence time is given up, so
    // that a lost byte costs one command and not the rest of the session.
    static constexpr qint64 kUnfinishedTimeoutMs = kModuleSilence.count();
    // The longest text of "P" "R" / "D" "R" that is kept; a longer one is dropped whole.
    static constexpr qsizetype kMaxTextBytes = protocol::kMaxCommandTextBytes;

    // Decodes the next bytes of the stream; nowMs is a monotonic clock in milliseconds.
    std::vector<DecodedItem> feed(QByteArrayView bytes, qint64 nowMs);
    // Gives up the unfinished command (or download) when its last byte came
    // kUnfinishedTimeoutMs or more ago, and returns it as a Dropped (or Aborted) item.
    std::optional<DecodedItem> expire(qint64 nowMs);
    // Gives up whatever is unfinished now, for a reason of the caller's (the line closed).
    std::optional<DecodedItem> giveUp(DropReason reason);

    // True while a command (or half a two-byte character, or a download) waits for more.
    bool hasPending() const { return m_stage != Stage::Plain; }
    // True from the download request until the download ends.
    bool inDownload() const { return m_stage == Stage::Download; }
    // The bytes held and not yet reported in any item.
    qsizetype pendingBytes() const;
    // When expire() will give it up, if something is pending.
    std::optional<qint64> deadline() const;

private:
    enum class Stage {
        Plain,       // between commands: text, back-space, control bytes
        LeadByte,    // holding the first byte of a two-byte character
        Escape,      // ESC came, waiting for the first letter
        FirstLetter, // ESC and a letter that starts some command
        Params,      // a known command, waiting for its fixed-length parameters
        Text,        // "P" "R" / "D" "R", waiting for the 0 that ends its text
        SkipText,    // passing over the rest of a text that grew too long
        Request,     // ESC "VEwt": the download request rather than a brightness
        Download,    // the download after its request, byte by byte to m_download
        BmpFile,     // the BMP file after the head of "B" "D"
    };

    class Output;

    // ESC "VEwt": a brightness command would have a high byte of 0 to 3 where the request
    // has 't', so only from its fifth byte on can the request be told from a brightness.
    static constexpr qsizetype kRequestSplit = 5;

    void step(char c, Output& out);
    void plainByte(char c, Output& out);
    void leadByte(char c, Output& out);
    void escapeByte(char c, Output& out);
    void firstLetterByte(char c, Output& out);
    void paramByte(char c, Output& out);
    void textByte(char c, Output& out);
    void skipTextByte(char c, Output& out);
    void requestByte(char c, Output& out);
    void downloadByte(char c, Output& out);
    void bmpByte(char c, Output& out);

    void finishCommand(Output& out);
    void dropPending(Output& out, DropReason reason);
    void unknownPending(Output& out);
    void reset();

    Stage m_stage = Stage::Plain;
    QByteArray m_pending;
    const protocol::CommandSpec* m_command = nullptr;
    std::optional<DownloadReceiver> m_download;
    qint64 m_lastByteMs = 0;
};

} // namespace velix::protocol
