#pragma once

#include "DecodedItem.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace velix::emulator {

// Splits the bytes the panel sends into commands, text, back-spaces and junk, by the one
// command table. It never blocks and never throws input away silently: whatever it cannot
// use comes back as an Unknown or Dropped item, so the log shows it. It keeps no more than
// one unfinished command (at most kMaxTextBytes of text plus its head) between feeds.
class Decoder
{
public:
    // A command whose next byte has not come for this long is given up, so that a lost
    // byte costs one command and not the rest of the session.
    static constexpr qint64 kUnfinishedTimeoutMs = 1000;
    // The longest text of "P" "R" / "D" "R" that is kept; a longer one is dropped whole.
    static constexpr qsizetype kMaxTextBytes = 4096;

    // Decodes the next bytes of the stream; nowMs is a monotonic clock in milliseconds.
    std::vector<DecodedItem> feed(QByteArrayView bytes, qint64 nowMs);
    // Gives up the unfinished command when its last byte came kUnfinishedTimeoutMs or
    // more ago, and returns it as a Dropped item.
    std::optional<DecodedItem> expire(qint64 nowMs);

    // True while a command (or half a two-byte character) waits for more bytes.
    bool hasPending() const { return m_stage != Stage::Plain; }
    // The bytes held for it.
    qsizetype pendingBytes() const { return m_pending.size(); }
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
    };

    class Output;

    void step(char c, Output& out);
    void plainByte(char c, Output& out);
    void leadByte(char c, Output& out);
    void escapeByte(char c, Output& out);
    void firstLetterByte(char c, Output& out);
    void paramByte(char c, Output& out);
    void textByte(char c, Output& out);
    void skipTextByte(char c, Output& out);

    void startCommand();
    void finishCommand(Output& out);
    void dropPending(Output& out, DropReason reason);
    void unknownPending(Output& out);
    void reset();

    Stage m_stage = Stage::Plain;
    QByteArray m_pending;
    const protocol::CommandSpec* m_command = nullptr;
    qint64 m_lastByteMs = 0;
};

} // namespace velix::emulator
