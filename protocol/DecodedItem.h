// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/CommandTable.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <vector>

namespace velix::protocol {

enum class ItemKind {
    Command,   // a complete command of the table
    Text,      // a run of plain text for the text layer (code page 949)
    BackSpace, // the single byte 8
    Unknown,   // bytes that belong to no command; skipped
    Dropped,   // an unfinished command given up; its bytes did nothing
    Download,  // one step of the image download (see DownloadStep)
};

// Why an unfinished command, or a download, was given up.
enum class DropReason {
    None,
    Silence,     // no further byte came in time
    TooLong,     // its text outgrew what the module would hold
    Interrupted, // an ESC came where its text should have gone on
    NotBmp,      // what followed the head of "B" "D" does not start with "BM"
    BadSize,     // the BMP's own size field is too small or too large to be true
    WrongWord,   // another byte came where "ErasE" or "WritE" should have
    BadCount,    // a block count the image memory cannot take
    Closed,      // the pseudo-terminal was closed
};

// The download, as the module sees it: the request, the block count with "ErasE", each
// block with its "WritE", then the end (or an abort at any point).
enum class DownloadStep {
    None,
    Request, // ESC "VEwtvglum"
    Erase,   // params: 0, block count N
    Block,   // params: block number k (1..N), N; data: its 256 bytes
    Done,    // params: N, N; the last block is in
    Aborted, // params: blocks written, N (0 before the count); dropReason says why
};

// One thing the module understood, or failed to understand, in the byte stream.
struct DecodedItem
{
    ItemKind kind = ItemKind::Unknown;
    // The command for Command items; for Dropped items the command that was cut short, when
    // its letters had already arrived.
    const protocol::CommandSpec* command = nullptr;
    std::vector<int> params; // the command's parameter values, in the table's order
    QByteArray text;         // text of "P" "R" / "D" "R" (without the 0) or of a plain run;
                             // for a download aborted by a wrong word, the word expected
    QByteArray data;         // the BMP file of "B" "D", or a download block's 256 bytes
    QByteArray raw;          // the bytes exactly as they came in
    DropReason dropReason = DropReason::None;
    DownloadStep step = DownloadStep::None;
    // What the module made of it, when the item alone does not say (which stored image "B"
    // "P" found, how many images a download left); filled in by the host for the log.
    QString note;

    // A command's parameter by the name its row gives it.
    int param(std::string_view name) const { return command->param(params, name); }
};

} // namespace velix::protocol

Q_DECLARE_METATYPE(velix::protocol::DecodedItem)
