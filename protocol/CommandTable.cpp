// SPDX-License-Identifier: MIT
#include "protocol/CommandTable.h"

#include <QtGlobal>
#include <algorithm>

namespace velix::protocol {

namespace {

using K = ParamKind;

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
        {{'C', 'L'}, QT_TRID_NOOP("화면 지우기"), {{K::Byte, "page"}}},
        {{'V', 'E'}, QT_TRID_NOOP("화면 밝기"), {{K::Brightness, "level"}}},
        {{'B', 'L'}, QT_TRID_NOOP("백라이트"), {{K::Flag, "on"}}},
        {{'P', 'M'},
         QT_TRID_NOOP("레이어 ON/OFF"),
         {{K::Byte, "layer1"}, {K::Byte, "layer2"}, {K::Byte, "layer3"}}},
        {{'P', 'G'}, QT_TRID_NOOP("그래픽 레이어"), {{K::Byte, "layer"}}},
        {{'O', 'M'}, QT_TRID_NOOP("오버레이"), {{K::Byte, "mode"}}},
        {{'W', 'M'}, "Write Mode", {{K::Byte, "mode"}}},
        {{'R', 'F'}, QT_TRID_NOOP("버퍼 여유 묻기"), {}, Tail::None, 2},
        {{'R', 'S'}, QT_TRID_NOOP("통신 속도"), {{K::Byte, "index"}}},
        // text and font
        {{'F', 'O'}, QT_TRID_NOOP("글꼴 설정"), {{K::Byte, "font"}, {K::Byte, "latin"}}},
        {{'F', 'S'},
         QT_TRID_NOOP("글꼴 속성"),
         {{K::Byte, "bold"}, {K::Flag, "reverse"}, {K::Flag, "underline"}}},
        {{'O', 'F'}, QT_TRID_NOOP("글자간격"), {{K::SignedSpacing, "x"}, {K::Word, "y"}}},
        {{'L', 'O'}, QT_TRID_NOOP("커서 위치"), {{K::Byte, "x"}, {K::Byte, "y"}}},
        {{'C', 'M'}, QT_TRID_NOOP("커서 모드"), {{K::Byte, "mode"}}},
        {{'C', 'S'}, QT_TRID_NOOP("커서 표시"), {{K::Flag, "on"}}},
        {{'G', 'L'}, QT_TRID_NOOP("위치 지정"), xy},
        {{'P', 'R'}, QT_TRID_NOOP("텍스트 겹쳐 표시"), {}, Tail::ZeroTerminatedText},
        {{'D', 'R'}, QT_TRID_NOOP("텍스트 직접 표시"), {}, Tail::ZeroTerminatedText},
        {{'I', 'D'}, QT_TRID_NOOP("ID 묻기"), {}, Tail::None, 3},
        // drawing
        {{'S', 'C'}, QT_TRID_NOOP("칼라"), {{K::Byte, "colour"}}},
        {{'D', 'S'}, QT_TRID_NOOP("선두께"), {{K::Byte, "thickness"}, {K::Byte, "form"}}},
        {{'L', 'S'}, QT_TRID_NOOP("점선"), {{K::Byte, "style"}}},
        {{'P', 'S'}, QT_TRID_NOOP("점찍기"), xy},
        {{'P', 'A'}, QT_TRID_NOOP("칠하기"), xy},
        {{'L', 'I'}, QT_TRID_NOOP("선"), corners},
        {{'L', 'T'}, QT_TRID_NOOP("선 잇기"), xy},
        {{'C', 'I'}, QT_TRID_NOOP("원"), circle},
        {{'C', 'F'}, QT_TRID_NOOP("채운 원"), circle},
        {{'E', 'L'}, QT_TRID_NOOP("타원"), ellipse},
        {{'E', 'F'}, QT_TRID_NOOP("채운 타원"), ellipse},
        {{'B', 'X'}, QT_TRID_NOOP("상자"), corners},
        {{'B', 'F'}, QT_TRID_NOOP("채운 상자"), with(corners, {{K::Byte, "logic"}})},
        {{'A', 'R'}, QT_TRID_NOOP("호"), with(circle, {{K::Word, "start"}, {K::Word, "end"}})},
        // image memory
        {{'P', 'U'}, "LOGICAL PUSH", with(corners, {{K::Byte, "layer"}})},
        {{'P', 'O'}, "LOGICAL POP", with(xy, {{K::Byte, "page"}, {K::Byte, "logic"}})},
        {{'P', 'P'}, "LOGICAL PASTE", with(xy, {{K::Byte, "page"}, {K::Byte, "logic"}})},
        {{'H', 'U'}, QT_TRID_NOOP("고속 PUSH"), with(corners, {{K::Byte, "layer"}})},
        {{'H', 'O'}, QT_TRID_NOOP("고속 POP"), with(xy, {{K::Byte, "page"}})},
        {{'H', 'P'}, QT_TRID_NOOP("고속 PASTE"), with(xy, {{K::Byte, "page"}})},
        {{'B', 'P'}, QT_TRID_NOOP("BMP 표시"), with(xy, {{K::Byte, "number"}, {K::Byte, "layer"}})},
        {{'B', 'D'}, QT_TRID_NOOP("BMP 직접 로드"), with(xy, {{K::Byte, "layer"}}), Tail::BmpFile},
    };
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
    static const std::vector<CommandSpec> table = makeTable();
    return table;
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
