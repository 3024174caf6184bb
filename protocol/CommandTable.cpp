#include "CommandTable.h"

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
        {{'C', 'L'}, "화면 지우기", {{K::Byte, "page"}}},
        {{'V', 'E'}, "화면 밝기", {{K::Brightness, "level"}}},
        {{'B', 'L'}, "백라이트", {{K::Flag, "on"}}},
        {{'P', 'M'},
         "레이어 ON/OFF",
         {{K::Byte, "layer1"}, {K::Byte, "layer2"}, {K::Byte, "layer3"}}},
        {{'P', 'G'}, "그래픽 레이어", {{K::Byte, "layer"}}},
        {{'O', 'M'}, "오버레이", {{K::Byte, "mode"}}},
        {{'W', 'M'}, "Write Mode", {{K::Byte, "mode"}}},
        {{'R', 'F'}, "버퍼 여유 묻기", {}, Tail::None, 2},
        {{'R', 'S'}, "통신 속도", {{K::Byte, "index"}}},
        // text and font
        {{'F', 'O'}, "글꼴 설정", {{K::Byte, "font"}, {K::Byte, "latin"}}},
        {{'F', 'S'},
         "글꼴 속성",
         {{K::Byte, "bold"}, {K::Flag, "reverse"}, {K::Flag, "underline"}}},
        {{'O', 'F'}, "글자간격", {{K::SignedSpacing, "x"}, {K::Word, "y"}}},
        {{'L', 'O'}, "커서 위치", {{K::Byte, "x"}, {K::Byte, "y"}}},
        {{'C', 'M'}, "커서 모드", {{K::Byte, "mode"}}},
        {{'C', 'S'}, "커서 표시", {{K::Flag, "on"}}},
        {{'G', 'L'}, "위치 지정", xy},
        {{'P', 'R'}, "텍스트 겹쳐 표시", {}, Tail::ZeroTerminatedText},
        {{'D', 'R'}, "텍스트 직접 표시", {}, Tail::ZeroTerminatedText},
        {{'I', 'D'}, "ID 묻기", {}, Tail::None, 3},
        // drawing
        {{'S', 'C'}, "칼라", {{K::Byte, "colour"}}},
        {{'D', 'S'}, "선두께", {{K::Byte, "thickness"}, {K::Byte, "form"}}},
        {{'L', 'S'}, "점선", {{K::Byte, "style"}}},
        {{'P', 'S'}, "점찍기", xy},
        {{'P', 'A'}, "칠하기", xy},
        {{'L', 'I'}, "선", corners},
        {{'L', 'T'}, "선 잇기", xy},
        {{'C', 'I'}, "원", circle},
        {{'C', 'F'}, "채운 원", circle},
        {{'E', 'L'}, "타원", ellipse},
        {{'E', 'F'}, "채운 타원", ellipse},
        {{'B', 'X'}, "상자", corners},
        {{'B', 'F'}, "채운 상자", with(corners, {{K::Byte, "logic"}})},
        {{'A', 'R'}, "호", with(circle, {{K::Word, "start"}, {K::Word, "end"}})},
        // image memory
        {{'P', 'U'}, "LOGICAL PUSH", with(corners, {{K::Byte, "layer"}})},
        {{'P', 'O'}, "LOGICAL POP", with(xy, {{K::Byte, "page"}, {K::Byte, "logic"}})},
        {{'P', 'P'}, "LOGICAL PASTE", with(xy, {{K::Byte, "page"}, {K::Byte, "logic"}})},
        {{'H', 'U'}, "고속 PUSH", with(corners, {{K::Byte, "layer"}})},
        {{'H', 'O'}, "고속 POP", with(xy, {{K::Byte, "page"}})},
        {{'H', 'P'}, "고속 PASTE", with(xy, {{K::Byte, "page"}})},
        {{'B', 'P'}, "BMP 표시", with(xy, {{K::Byte, "number"}, {K::Byte, "layer"}})},
        {{'B', 'D'}, "BMP 직접 로드", with(xy, {{K::Byte, "layer"}}), Tail::BmpFile},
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
