// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/CommandSpec.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <initializer_list>
#include <string_view>
#include <vector>

// Adding a command: its id and its row here, its case in module/ModelCommands.cpp, its control
// in a panel (or scriptOnly), its row in the model's walk in tests/test_display.cpp.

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

// The rows, one per command in the order of the ids: everything the program knows about a
// command. Read them through commandTable(), which checks their order once.
inline std::vector<CommandSpec> tableRows()
{
    using K = ParamKind;
    using Id = CommandId;

    const std::vector<ParamSpec> xy = {{K::Word, "x"}, {K::Word, "y"}};
    const std::vector<ParamSpec> corners = {
        {K::Word, "x1"}, {K::Word, "y1"}, {K::Word, "x2"}, {K::Word, "y2"}};
    const std::vector<ParamSpec> circle = {{K::Word, "x"}, {K::Word, "y"}, {K::Word, "r"}};
    const std::vector<ParamSpec> ellipse = {
        {K::Word, "x"}, {K::Word, "y"}, {K::Word, "r1"}, {K::Word, "r2"}};
    auto with = [](std::vector<ParamSpec> params, std::initializer_list<ParamSpec> more) {
        params.insert(params.end(), more);
        return params;
    };
    // Log wordings several rows share: a value as it is, a point, two corners, a circle.
    const char* value = "%1";
    const char* mode = QT_TRID_NOOP("모드 %1");
    const char* point = "(%1,%2)";
    const char* twoCorners = "(%1,%2)-(%3,%4)";
    const char* round = QT_TRID_NOOP("(%1,%2) 반지름 %3");
    const char* oval = QT_TRID_NOOP("(%1,%2) 반지름 %3,%4");
    const char* pushed = QT_TRID_NOOP("(%1,%2)-(%3,%4) 레이어 %5");
    const char* put = QT_TRID_NOOP("(%1,%2) 페이지 %3, 논리 %4");
    const char* fastPut = QT_TRID_NOOP("(%1,%2) 페이지 %3");

    return {
        // display system
        {Id::ClearScreen,
         {'C', 'L'},
         QT_TRID_NOOP("화면 지우기"),
         "CL 0",
         {{K::Byte, "page"}},
         QT_TRID_NOOP("페이지 %1")},
        {Id::Brightness,
         {'V', 'E'},
         QT_TRID_NOOP("화면 밝기"),
         "VE 512",
         {{K::Brightness, "level"}},
         value},
        {Id::Backlight, {'B', 'L'}, QT_TRID_NOOP("백라이트"), "BL 1", {{K::Flag, "on"}}, value},
        {Id::LayersShown,
         {'P', 'M'},
         QT_TRID_NOOP("레이어 ON/OFF"),
         "PM 1 1 0",
         {{K::Byte, "layer1"}, {K::Byte, "layer2"}, {K::Byte, "layer3"}},
         QT_TRID_NOOP("레이어1 %1, 레이어2 %2, 레이어3 %3")},
        {Id::GraphicLayer,
         {'P', 'G'},
         QT_TRID_NOOP("그래픽 레이어"),
         "PG 1",
         {{K::Byte, "layer"}},
         QT_TRID_NOOP("레이어 %1")},
        {Id::Overlay, {'O', 'M'}, QT_TRID_NOOP("오버레이"), "OM 0", {{K::Byte, "mode"}}, mode},
        {Id::WriteMode, {'W', 'M'}, "Write Mode", "WM 0", {{K::Byte, "mode"}}, mode},
        {Id::FreeSpace,
         {'R', 'F'},
         QT_TRID_NOOP("버퍼 여유 묻기"),
         "RF",
         {},
         "",
         Tail::None,
         {2, AnswerKind::FreeSpace}},
        {Id::BaudRate,
         {'R', 'S'},
         QT_TRID_NOOP("통신 속도"),
         "RS 6",
         {{K::Byte, "index"}},
         QT_TRID_NOOP("번호 %1")},
        // text and font
        {Id::Font,
         {'F', 'O'},
         QT_TRID_NOOP("글꼴 설정"),
         "FO 0 1",
         {{K::Byte, "font"}, {K::Byte, "latin"}},
         QT_TRID_NOOP("글꼴 %1, 영문 %2")},
        {Id::FontStyle,
         {'F', 'S'},
         QT_TRID_NOOP("글꼴 속성"),
         "FS 0 1 0",
         {{K::Byte, "bold"}, {K::Flag, "reverse"}, {K::Flag, "underline"}},
         QT_TRID_NOOP("굵게 %1, 반전 %2, 밑줄 %3")},
        {Id::Spacing,
         {'O', 'F'},
         QT_TRID_NOOP("글자간격"),
         "OF -1 2",
         {{K::SignedSpacing, "x"}, {K::Word, "y"}},
         QT_TRID_NOOP("가로 %1, 세로 %2")},
        {Id::CursorPlace,
         {'L', 'O'},
         QT_TRID_NOOP("커서 위치"),
         "LO 10 5",
         {{K::Byte, "x"}, {K::Byte, "y"}},
         point},
        {Id::CursorMode, {'C', 'M'}, QT_TRID_NOOP("커서 모드"), "CM 1", {{K::Byte, "mode"}}, mode},
        {Id::CursorShown, {'C', 'S'}, QT_TRID_NOOP("커서 표시"), "CS 1", {{K::Flag, "on"}}, value},
        {Id::TextPlace, {'G', 'L'}, QT_TRID_NOOP("위치 지정"), "GL 20 200", xy, point},
        {Id::TextOver,
         {'P', 'R'},
         QT_TRID_NOOP("텍스트 겹쳐 표시"),
         "PR \"Hello VELIX\"",
         {},
         "",
         Tail::ZeroTerminatedText},
        {Id::TextDirect,
         {'D', 'R'},
         QT_TRID_NOOP("텍스트 직접 표시"),
         "DR \"Hello VELIX\"",
         {},
         "",
         Tail::ZeroTerminatedText},
        {Id::Identify,
         {'I', 'D'},
         QT_TRID_NOOP("ID 묻기"),
         "ID",
         {},
         "",
         Tail::None,
         {3, AnswerKind::Identify}},
        // drawing
        {Id::Colour, {'S', 'C'}, QT_TRID_NOOP("칼라"), "SC 1", {{K::Byte, "colour"}}, value},
        {Id::LineThickness,
         {'D', 'S'},
         QT_TRID_NOOP("선두께"),
         "DS 2 0",
         {{K::Byte, "thickness"}, {K::Byte, "form"}},
         QT_TRID_NOOP("두께 %1, 모양 %2")},
        {Id::LineStyle,
         {'L', 'S'},
         QT_TRID_NOOP("점선"),
         "LS 1",
         {{K::Byte, "style"}},
         QT_TRID_NOOP("모양 %1")},
        {Id::Point, {'P', 'S'}, QT_TRID_NOOP("점찍기"), "PS 160 120", xy, point},
        {Id::Paint, {'P', 'A'}, QT_TRID_NOOP("칠하기"), "PA 160 120", xy, point},
        {Id::Line, {'L', 'I'}, QT_TRID_NOOP("선"), "LI 30 10 300 200", corners, twoCorners},
        {Id::LineTo, {'L', 'T'}, QT_TRID_NOOP("선 잇기"), "LT 300 10", xy, point},
        {Id::Circle, {'C', 'I'}, QT_TRID_NOOP("원"), "CI 160 120 50", circle, round},
        {Id::FilledCircle, {'C', 'F'}, QT_TRID_NOOP("채운 원"), "CF 160 120 50", circle, round},
        {Id::Ellipse, {'E', 'L'}, QT_TRID_NOOP("타원"), "EL 160 120 80 40", ellipse, oval},
        {Id::FilledEllipse,
         {'E', 'F'},
         QT_TRID_NOOP("채운 타원"),
         "EF 160 120 80 40",
         ellipse,
         oval},
        {Id::Box, {'B', 'X'}, QT_TRID_NOOP("상자"), "BX 20 5 310 230", corners, twoCorners},
        {Id::FilledBox,
         {'B', 'F'},
         QT_TRID_NOOP("채운 상자"),
         "BF 20 5 310 230 0",
         with(corners, {{K::Byte, "logic"}}),
         QT_TRID_NOOP("(%1,%2)-(%3,%4) 논리 %5")},
        {Id::Arc,
         {'A', 'R'},
         QT_TRID_NOOP("호"),
         "AR 160 120 50 0 90",
         with(circle, {{K::Word, "start"}, {K::Word, "end"}}),
         QT_TRID_NOOP("(%1,%2) 반지름 %3, 각 %4~%5")},
        // image memory
        {Id::LogicalPush,
         {'P', 'U'},
         "LOGICAL PUSH",
         "PU 0 0 159 119 1",
         with(corners, {{K::Byte, "layer"}}),
         pushed},
        {Id::LogicalPop,
         {'P', 'O'},
         "LOGICAL POP",
         "PO 160 120 0 0",
         with(xy, {{K::Byte, "page"}, {K::Byte, "logic"}}),
         put},
        {Id::LogicalPaste,
         {'P', 'P'},
         "LOGICAL PASTE",
         "PP 160 120 0 0",
         with(xy, {{K::Byte, "page"}, {K::Byte, "logic"}}),
         put},
        {Id::FastPush,
         {'H', 'U'},
         QT_TRID_NOOP("고속 PUSH"),
         "HU 0 0 159 119 1",
         with(corners, {{K::Byte, "layer"}}),
         pushed},
        {Id::FastPop,
         {'H', 'O'},
         QT_TRID_NOOP("고속 POP"),
         "HO 160 120 0",
         with(xy, {{K::Byte, "page"}}),
         fastPut},
        {Id::FastPaste,
         {'H', 'P'},
         QT_TRID_NOOP("고속 PASTE"),
         "HP 160 120 0",
         with(xy, {{K::Byte, "page"}}),
         fastPut},
        {Id::ShowBmp,
         {'B', 'P'},
         QT_TRID_NOOP("BMP 표시"),
         "BP 0 0 0 2",
         with(xy, {{K::Byte, "number"}, {K::Byte, "layer"}}),
         QT_TRID_NOOP("(%1,%2) 번호 %3, 레이어 %4")},
        {Id::LoadBmp,
         {'B', 'D'},
         QT_TRID_NOOP("BMP 직접 로드"),
         "load \"logo.bmp\" 0 0 2",
         with(xy, {{K::Byte, "layer"}}),
         QT_TRID_NOOP("(%1,%2) 레이어 %3"),
         Tail::BmpFile},
    };
}

const std::vector<CommandSpec>& commandTable();

// The command named by two letters, or nullptr when the module has none.
const CommandSpec* findCommand(char first, char second);
// The command a script or a user names by its two letters, in either case ("li" is LI);
// nullptr when none does.
const CommandSpec* commandNamed(QStringView letters);
// True when some command starts with this letter.
bool startsCommand(char first);
// The row of a command.
const CommandSpec& command(CommandId id);
// The command with these two letters; the key must be in the table.
const CommandSpec& command(std::string_view key);

} // namespace velix::protocol
