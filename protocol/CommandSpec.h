// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/ParamKind.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace velix::protocol {

// The commands' ids, defined with their rows in CommandTable.h.
enum class CommandId;

// What follows a command's fixed part on the wire.
enum class Tail {
    None,
    ZeroTerminatedText, // code page 949 text up to and including a 0 byte
    BmpFile,            // a whole BMP file, as long as its own size field says
};

struct ParamSpec
{
    ParamKind kind;
    const char* name; // short English name, used in logs, messages and by the code reading it
    // The values this command takes when they are fewer than the kind carries; most
    // parameters take the kind's whole range.
    std::optional<Range> narrowed = std::nullopt;

    Range range() const { return narrowed ? *narrowed : rangeOf(kind); }
};

// How the module's answer to a command reads.
enum class AnswerKind {
    None,      // no answer
    FreeSpace, // the receive buffer's free bytes, two bytes, low first
    Identify,  // the module's three identification bytes
};

struct Answer
{
    int bytes = 0; // bytes the module answers, 0 for none
    AnswerKind kind = AnswerKind::None;
};

// One command of the module: ESC, two letters, its parameters back to back.
// The panels build packets from it, the traffic view and the emulator decode with it.
struct CommandSpec
{
    CommandId id;
    std::array<char, 2> letters;
    // What the command does, in the panel's words (Korean, UTF-8); also the key of its
    // translation.
    const char* title;
    // One line of the script language that sends the command, shown in the command reference
    // (velix commands, the manual page, the documentation); not translated, as scripts are not.
    const char* example;
    std::vector<ParamSpec> params;
    // How the parameters read in the monitor and the --log line, after the letters and the
    // title: %1 is the first parameter in the row's order, and so on; a Flag reads as on / off.
    // Translatable (the Korean is its key); empty for a command without parameters.
    const char* logFormat = "";
    Tail tail = Tail::None;
    Answer answer = {};
    // No panel has a control for it: only scripts (and the hex line) send it.
    bool scriptOnly = false;

    std::string_view key() const { return {letters.data(), letters.size()}; }
    // Length of the fixed part: ESC, the letters and the parameters.
    int length() const;
    int replyBytes() const { return answer.bytes; }
    // The place of the parameter with this name in params; the name must be the row's.
    size_t paramIndex(std::string_view name) const;
    // The value of the parameter with this name, from values in the row's order, so a reader
    // does not depend on where the row puts it.
    int param(const std::vector<int>& values, std::string_view name) const
    {
        return values.at(paramIndex(name));
    }
};

} // namespace velix::protocol
