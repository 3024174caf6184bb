// SPDX-License-Identifier: MIT
#include "protocol/CommandTable.h"

#include <QtGlobal>
#include <algorithm>

namespace velix::protocol {

namespace {

using K = ParamKind;
using Id = CommandId;

std::vector<CommandSpec> makeTable()
{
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

    return {
        // display system
        {Id::ClearScreen, {'C', 'L'}, QT_TRID_NOOP("화면 지우기"), {{K::Byte, "page"}}},
        {Id::Brightness, {'V', 'E'}, QT_TRID_NOOP("화면 밝기"), {{K::Brightness, "level"}}},
        {Id::Backlight, {'B', 'L'}, QT_TRID_NOOP("백라이트"), {{K::Flag, "on"}}},
        {Id::LayersShown,
         {'P', 'M'},
         QT_TRID_NOOP("레이어 ON/OFF"),
         {{K::Byte, "layer1"}, {K::Byte, "layer2"}, {K::Byte, "layer3"}}},
        {Id::GraphicLayer, {'P', 'G'}, QT_TRID_NOOP("그래픽 레이어"), {{K::Byte, "layer"}}},
        {Id::Overlay, {'O', 'M'}, QT_TRID_NOOP("오버레이"), {{K::Byte, "mode"}}},
        {Id::WriteMode, {'W', 'M'}, "Write Mode", {{K::Byte, "mode"}}},
        {Id::FreeSpace, {'R', 'F'}, QT_TRID_NOOP("버퍼 여유 묻기"), {}, Tail::None, 2},
        {Id::BaudRate, {'R', 'S'}, QT_TRID_NOOP("통신 속도"), {{K::Byte, "index"}}},
        // text and font
        {Id::Font, {'F', 'O'}, QT_TRID_NOOP("글꼴 설정"), {{K::Byte, "font"}, {K::Byte, "latin"}}},
        {Id::FontStyle,
         {'F', 'S'},
         QT_TRID_NOOP("글꼴 속성"),
         {{K::Byte, "bold"}, {K::Flag, "reverse"}, {K::Flag, "underline"}}},
        {Id::Spacing,
         {'O', 'F'},
         QT_TRID_NOOP("글자간격"),
         {{K::SignedSpacing, "x"}, {K::Word, "y"}}},
        {Id::CursorPlace, {'L', 'O'}, QT_TRID_NOOP("커서 위치"), {{K::Byte, "x"}, {K::Byte, "y"}}},
        {Id::CursorMode, {'C', 'M'}, QT_TRID_NOOP("커서 모드"), {{K::Byte, "mode"}}},
        {Id::CursorShown, {'C', 'S'}, QT_TRID_NOOP("커서 표시"), {{K::Flag, "on"}}},
        {Id::TextPlace, {'G', 'L'}, QT_TRID_NOOP("위치 지정"), xy},
        {Id::TextOver, {'P', 'R'}, QT_TRID_NOOP("텍스트 겹쳐 표시"), {}, Tail::ZeroTerminatedText},
        {Id::TextDirect,
         {'D', 'R'},
         QT_TRID_NOOP("텍스트 직접 표시"),
         {},
         Tail::ZeroTerminatedText},
        {Id::Identify, {'I', 'D'}, QT_TRID_NOOP("ID 묻기"), {}, Tail::None, 3},
        // drawing
        {Id::Colour, {'S', 'C'}, QT_TRID_NOOP("칼라"), {{K::Byte, "colour"}}},
        {Id::LineThickness,
         {'D', 'S'},
         QT_TRID_NOOP("선두께"),
         {{K::Byte, "thickness"}, {K::Byte, "form"}}},
        {Id::LineStyle, {'L', 'S'}, QT_TRID_NOOP("점선"), {{K::Byte, "style"}}},
        {Id::Point, {'P', 'S'}, QT_TRID_NOOP("점찍기"), xy},
        {Id::Paint, {'P', 'A'}, QT_TRID_NOOP("칠하기"), xy},
        {Id::Line, {'L', 'I'}, QT_TRID_NOOP("선"), corners},
        {Id::LineTo, {'L', 'T'}, QT_TRID_NOOP("선 잇기"), xy},
        {Id::Circle, {'C', 'I'}, QT_TRID_NOOP("원"), circle},
        {Id::FilledCircle, {'C', 'F'}, QT_TRID_NOOP("채운 원"), circle},
        {Id::Ellipse, {'E', 'L'}, QT_TRID_NOOP("타원"), ellipse},
        {Id::FilledEllipse, {'E', 'F'}, QT_TRID_NOOP("채운 타원"), ellipse},
        {Id::Box, {'B', 'X'}, QT_TRID_NOOP("상자"), corners},
        {Id::FilledBox, {'B', 'F'}, QT_TRID_NOOP("채운 상자"), with(corners, {{K::Byte, "logic"}})},
        {Id::Arc,
         {'A', 'R'},
         QT_TRID_NOOP("호"),
         with(circle, {{K::Word, "start"}, {K::Word, "end"}})},
        // image memory
        {Id::LogicalPush, {'P', 'U'}, "LOGICAL PUSH", with(corners, {{K::Byte, "layer"}})},
        {Id::LogicalPop,
         {'P', 'O'},
         "LOGICAL POP",
         with(xy, {{K::Byte, "page"}, {K::Byte, "logic"}})},
        {Id::LogicalPaste,
         {'P', 'P'},
         "LOGICAL PASTE",
         with(xy, {{K::Byte, "page"}, {K::Byte, "logic"}})},
        {Id::FastPush, {'H', 'U'}, QT_TRID_NOOP("고속 PUSH"), with(corners, {{K::Byte, "layer"}})},
        {Id::FastPop, {'H', 'O'}, QT_TRID_NOOP("고속 POP"), with(xy, {{K::Byte, "page"}})},
        {Id::FastPaste, {'H', 'P'}, QT_TRID_NOOP("고속 PASTE"), with(xy, {{K::Byte, "page"}})},
        {Id::ShowBmp,
         {'B', 'P'},
         QT_TRID_NOOP("BMP 표시"),
         with(xy, {{K::Byte, "number"}, {K::Byte, "layer"}})},
        {Id::LoadBmp,
         {'B', 'D'},
         QT_TRID_NOOP("BMP 직접 로드"),
         with(xy, {{K::Byte, "layer"}}),
         Tail::BmpFile},
    };
}

// The rows stand in the order of their ids, so a command is found by its id at once.
std::vector<CommandSpec> checkedTable()
{
    std::vector<CommandSpec> table = makeTable();
    if (table.size() != size_t(kCommandCount))
        qFatal("the command table has %zu rows for %d ids", table.size(), kCommandCount);
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].id != CommandId(i))
            qFatal("row %zu of the command table (%c%c) is out of its id's place", i,
                   table[i].letters[0], table[i].letters[1]);
    }
    return table;
}

} // namespace

int CommandSpec::length() const
{
    int n = 3;
    for (const ParamSpec& p : params)
        n += sizeOf(p.kind);
    return n;
}

const std::vector<CommandSpec>& commandTable()
{
    static const std::vector<CommandSpec> table = checkedTable();
    return table;
}

const CommandSpec& command(CommandId id)
{
    return commandTable()[size_t(id)];
}

const CommandSpec* findCommand(char first, char second)
{
    const auto& table = commandTable();
    auto it = std::find_if(table.begin(), table.end(), [&](const CommandSpec& c) {
        return c.letters[0] == first && c.letters[1] == second;
    });
    return it == table.end() ? nullptr : &*it;
}

bool startsCommand(char first)
{
    const auto& table = commandTable();
    return std::any_of(table.begin(), table.end(),
                       [&](const CommandSpec& c) { return c.letters[0] == first; });
}

const CommandSpec& command(std::string_view key)
{
    Q_ASSERT(key.size() == 2);
    const CommandSpec* spec = findCommand(key[0], key[1]);
    if (!spec)
        qFatal("no command %.*s in the table", int(key.size()), key.data());
    return *spec;
}

} // namespace velix::protocol
