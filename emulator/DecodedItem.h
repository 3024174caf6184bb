#pragma once

#include <CommandTable.h>

#include <QByteArray>
#include <QMetaType>
#include <vector>

namespace velix::emulator {

enum class ItemKind {
    Command,   // a complete command of the table
    Text,      // a run of plain text for the text layer (code page 949)
    BackSpace, // the single byte 8
    Unknown,   // bytes that belong to no command; skipped
    Dropped,   // an unfinished command given up; its bytes did nothing
};

// Why an unfinished command was given up.
enum class DropReason {
    None,
    Silence,     // no further byte came in time
    TooLong,     // its text outgrew what the module would hold
    Interrupted, // an ESC came where its text should have gone on
};

// One thing the module understood, or failed to understand, in the byte stream.
struct DecodedItem
{
    ItemKind kind = ItemKind::Unknown;
    // The command for Command items; for Dropped items the command that was cut short, when
    // its letters had already arrived.
    const protocol::CommandSpec* command = nullptr;
    std::vector<int> params; // the command's parameter values, in the table's order
    QByteArray text;         // text of "P" "R" / "D" "R" (without the 0) or of a plain run
    QByteArray raw;          // the bytes exactly as they came in
    DropReason dropReason = DropReason::None;
};

} // namespace velix::emulator

Q_DECLARE_METATYPE(velix::emulator::DecodedItem)
