// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/ParamKind.h"

#include <QString>
#include <array>
#include <string_view>
#include <vector>

namespace velix::protocol {

// Every command of the module, in the order of the table's rows. The rest of the program names
// a command by its id; only the table knows its letters.
enum class CommandId {
    // display system
    ClearScreen,  // CL
    Brightness,   // VE
    Backlight,    // BL
    LayersShown,  // PM
    GraphicLayer, // PG
    Overlay,      // OM
    WriteMode,    // WM
    FreeSpace,    // RF
    BaudRate,     // RS
    // text and font
    Font,        // FO
    FontStyle,   // FS
    Spacing,     // OF
    CursorPlace, // LO
    CursorMode,  // CM
    CursorShown, // CS
    TextPlace,   // GL
    TextOver,    // PR
    TextDirect,  // DR
    Identify,    // ID
    // drawing
    Colour,        // SC
    LineThickness, // DS
    LineStyle,     // LS
    Point,         // PS
    Paint,         // PA
    Line,          // LI
    LineTo,        // LT
    Circle,        // CI
    FilledCircle,  // CF
    Ellipse,       // EL
    FilledEllipse, // EF
    Box,           // BX
    FilledBox,     // BF
    Arc,           // AR
    // image memory
    LogicalPush,  // PU
    LogicalPop,   // PO
    LogicalPaste, // PP
    FastPush,     // HU
    FastPop,      // HO
    FastPaste,    // HP
    ShowBmp,      // BP
    LoadBmp,      // BD
};

constexpr int kCommandCount = int(CommandId::LoadBmp) + 1;

// What follows a command's fixed part on the wire.
enum class Tail {
    None,
    ZeroTerminatedText, // code page 949 text up to and including a 0 byte
    BmpFile,            // a whole BMP file, as long as its own size field says
};

struct ParamSpec
{
    ParamKind kind;
    const char* name; // short English name, used in logs and messages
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
    std::vector<ParamSpec> params;
    Tail tail = Tail::None;
    int replyBytes = 0;      // bytes the module answers, 0 for none
    bool scriptOnly = false; // no control of the panels sends it, only a script

    std::string_view key() const { return {letters.data(), letters.size()}; }
    // Length of the fixed part: ESC, the letters and the parameters.
    int length() const;
};

const std::vector<CommandSpec>& commandTable();

// The command named by two letters, or nullptr when the module has none.
const CommandSpec* findCommand(char first, char second);
// True when some command starts with this letter.
bool startsCommand(char first);
// The row of a command.
const CommandSpec& command(CommandId id);
// The command with these two letters; the key must be in the table.
const CommandSpec& command(std::string_view key);

} // namespace velix::protocol
