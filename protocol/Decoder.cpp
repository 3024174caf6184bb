// SPDX-License-Identifier: MIT
#include "protocol/Decoder.h"

#include "protocol/DecoderOutput.h"

#include "protocol/DownloadWords.h"
#include "protocol/Packet.h"

namespace velix::protocol {

namespace {

using protocol::kBackSpace;
using protocol::kDownloadRequest;
using protocol::kEsc;

bool isControl(quint8 b)
{
    return b < 0x20 || b == 0x7F;
}

// Code page 949: 0x81 to 0xFE open a two-byte character.
bool isLeadByte(quint8 b)
{
    return b >= 0x81 && b <= 0xFE;
}

// The bytes that may close a two-byte character. A lead byte followed by anything else
// (above all an ESC or a line break) stands alone, so a stray lead byte never swallows
// the start of the next command or a line break.
bool isTrailByte(quint8 b)
{
    return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE);
}

} // namespace

std::vector<DecodedItem> Decoder::feed(QByteArrayView bytes, qint64 nowMs)
{
    Output out;
    for (char c : bytes)
        step(c, out);
    out.endRun();
    // Whatever is pending now holds the feed's last byte, so its silence starts here.
    if (!bytes.isEmpty() && hasPending())
        m_lastByteMs = nowMs;
    return std::move(out.items);
}

std::optional<DecodedItem> Decoder::expire(qint64 nowMs)
{
    if (!hasPending() || nowMs - m_lastByteMs < kUnfinishedTimeoutMs)
        return std::nullopt;
    return giveUp(DropReason::Silence);
}

std::optional<DecodedItem> Decoder::giveUp(DropReason reason)
{
    if (m_stage == Stage::Plain)
        return std::nullopt;
    if (m_stage == Stage::SkipText) {
        // Its drop was reported when the text grew too long.
        reset();
        return std::nullopt;
    }
    if (m_stage == Stage::Download) {
        DecodedItem item = m_download->abort(reason);
        reset();
        return item;
    }
    Output out;
    dropPending(out, reason);
    return std::move(out.items.front());
}

qsizetype Decoder::pendingBytes() const
{
    return m_download ? m_download->heldBytes() : m_pending.size();
}

std::optional<qint64> Decoder::deadline() const
{
    if (!hasPending())
        return std::nullopt;
    return m_lastByteMs + kUnfinishedTimeoutMs;
}

void Decoder::step(char c, Output& out)
{
    switch (m_stage) {
    case Stage::Plain:
        return plainByte(c, out);
    case Stage::LeadByte:
        return leadByte(c, out);
    case Stage::Escape:
        return escapeByte(c, out);
    case Stage::FirstLetter:
        return firstLetterByte(c, out);
    case Stage::Params:
        return paramByte(c, out);
    case Stage::Text:
        return textByte(c, out);
    case Stage::SkipText:
        return skipTextByte(c, out);
    case Stage::Request:
        return requestByte(c, out);
    case Stage::Download:
        return downloadByte(c, out);
    case Stage::BmpFile:
        return bmpByte(c, out);
    }
}

void Decoder::plainByte(char c, Output& out)
{
    const auto b = quint8(c);
    if (c == kEsc) {
        out.endRun();
        m_pending.append(c);
        m_stage = Stage::Escape;
    } else if (c == kBackSpace) {
        DecodedItem item;
        item.kind = ItemKind::BackSpace;
        item.raw = QByteArray(1, c);
        out.push(std::move(item));
    } else if (c == '\r' || c == '\n') {
        out.addText({&c, 1});
    } else if (isControl(b)) {
        out.unknown({&c, 1});
    } else if (isLeadByte(b)) {
        // Held apart from the run: its trail byte may come with the next feed.
        m_pending.append(c);
        m_stage = Stage::LeadByte;
    } else {
        out.addText({&c, 1});
    }
}

void Decoder::leadByte(char c, Output& out)
{
    const QByteArray lead = m_pending;
    reset();
    out.addText(lead);
    if (isTrailByte(quint8(c)))
        out.addText({&c, 1});
    else
        plainByte(c, out);
}

void Decoder::escapeByte(char c, Output& out)
{
    if (protocol::startsCommand(c)) {
        m_pending.append(c);
        m_stage = Stage::FirstLetter;
        return;
    }
    // The ESC alone is junk; the byte after it is looked at afresh (it may be an ESC).
    unknownPending(out);
    plainByte(c, out);
}

void Decoder::firstLetterByte(char c, Output& out)
{
    const protocol::CommandSpec* spec = protocol::findCommand(m_pending[1], c);
    if (!spec) {
        unknownPending(out);
        plainByte(c, out);
        return;
    }
    m_pending.append(c);
    m_command = spec;
    if (spec->tail == protocol::Tail::ZeroTerminatedText)
        m_stage = Stage::Text;
    else if (m_pending.size() < spec->length())
        m_stage = Stage::Params;
    else
        finishCommand(out);
}

void Decoder::paramByte(char c, Output& out)
{
    // Parameters are binary: an ESC here is a value of 27, not a new command.
    m_pending.append(c);
    if (m_pending.size() < m_command->length())
        return;
    if (m_pending == kDownloadRequest.first(kRequestSplit))
        m_stage = Stage::Request;
    else if (m_command->tail == protocol::Tail::BmpFile)
        m_stage = Stage::BmpFile;
    else
        finishCommand(out);
}

void Decoder::textByte(char c, Output& out)
{
    if (c == 0) {
        m_pending.append(c);
        finishCommand(out);
    } else if (c == kEsc) {
        // Code page 949 text never holds an ESC, so the 0 was lost: give the text up and
        // let the ESC start the next command rather than swallow it.
        dropPending(out, DropReason::Interrupted);
        plainByte(c, out);
    } else if (m_pending.size() - m_command->length() >= kMaxTextBytes) {
        m_pending.append(c);
        dropPending(out, DropReason::TooLong);
        m_stage = Stage::SkipText;
    } else {
        m_pending.append(c);
    }
}

void Decoder::skipTextByte(char c, Output& out)
{
    if (c == 0) {
        reset();
    } else if (c == kEsc) {
        reset();
        plainByte(c, out);
    }
}

void Decoder::finishCommand(Output& out)
{
    DecodedItem item;
    item.kind = ItemKind::Command;
    item.command = m_command;
    item.params = protocol::decodeParams(*m_command, m_pending);
    if (m_command->tail == protocol::Tail::ZeroTerminatedText)
        item.text = m_pending.mid(m_command->length(), m_pending.size() - m_command->length() - 1);
    else if (m_command->tail == protocol::Tail::BmpFile)
        item.data = m_pending.mid(m_command->length());
    item.raw = m_pending;
    out.push(std::move(item));
    reset();
}

void Decoder::dropPending(Output& out, DropReason reason)
{
    DecodedItem item;
    item.kind = ItemKind::Dropped;
    item.command = m_command;
    item.raw = m_pending;
    item.dropReason = reason;
    out.push(std::move(item));
    reset();
}

void Decoder::unknownPending(Output& out)
{
    out.unknown(m_pending);
    reset();
}

void Decoder::reset()
{
    m_stage = Stage::Plain;
    m_pending.clear();
    m_command = nullptr;
    m_download.reset();
}

} // namespace velix::protocol
