// SPDX-License-Identifier: MIT
#include "demos/DemoScript.h"

#include "demos/Draw.h"
#include "protocol/CommandTable.h"
#include "protocol/ModuleText.h"
#include "protocol/Packet.h"

#include <QString>

namespace velix::demos {

using protocol::buildPacket;
using protocol::command;
using protocol::CommandId;

namespace {

// One figure per cycle: 201 cycles with a 300 ms inner pause between them.
constexpr int kFigures = 201;
constexpr int kFigurePauseInner = 300;
constexpr int kTextPauseInner = 1000;
// 41 cycles for each font demo and 21 for the position demo.
constexpr int kTextCycles = 41, kPositionCycles = 21;
constexpr int kWidth = 320, kHeight = 240;
// Text positions keep the text on the screen.
constexpr int kTextWidth = 280, kTextHeight = 200;

QByteArray clearAllPages()
{
    return buildPacket(command(CommandId::ClearScreen), {0});
}

// ESC "P" "R", the text and its closing 0, all in one write.
QByteArray textUnit(const QString& text)
{
    return protocol::startPacket(command(CommandId::TextOver)) +
           protocol::encodeForModule(text).bytes + QByteArray(1, '\0');
}

QByteArray figurePacket(Figure figure, RandomSource& random)
{
    // Figure coordinates are drawn within the 320 by 240 screen.
    const auto x = [&] { return drawFigureValue(random, kWidth); };
    const auto y = [&] { return drawFigureValue(random, kHeight); };
    // Each value is drawn in packet order: the braces fix the order of the calls.
    switch (figure) {
    case Figure::Line:
        return buildPacket(command(CommandId::Line), {x(), y(), x(), y()});
    case Figure::Box:
        return buildPacket(command(CommandId::Box), {x(), y(), x(), y()});
    case Figure::Circle:
        // A circle draws its radius within 100, and an ellipse draws its two radii within 120 and
        // 50.
        return buildPacket(command(CommandId::Circle), {x(), y(), drawFigureValue(random, 100)});
    case Figure::Ellipse:
        return buildPacket(command(CommandId::Ellipse),
                           {x(), y(), drawFigureValue(random, 120), drawFigureValue(random, 50)});
    }
    return {};
}

QByteArray textPosition(RandomSource& random)
{
    const int x = drawFigureValue(random, kTextWidth);
    const int y = drawFigureValue(random, kTextHeight);
    return buildPacket(command(CommandId::TextPlace), {x, y});
}

DemoScript fontCycles(RandomSource& random, const QString& text, bool randomLatin)
{
    // The opening clears the screen, and each cycle is followed by a 1000 ms inner pause.
    DemoScript script{{clearAllPages()}, {}, kTextPauseInner};
    // The text is encoded once and the same unit is reused in every cycle.
    const QByteArray words = textUnit(text);
    for (int cycle = 0; cycle < kTextCycles; ++cycle) {
        const int font = drawFontValue(random, 9);
        // Without randomLatin, the second value is 0 and is not drawn, so the random sequence
        // differs between demo 1 and demo 2.
        const int latin = randomLatin ? drawFontValue(random, 2) : 0;
        const QByteArray fontUnit = buildPacket(command(CommandId::Font), {font, latin});
        // A cycle writes the font, a position, the font again and then the words.
        script.cycles.push_back({fontUnit, textPosition(random), fontUnit, words});
    }
    return script;
}

} // namespace

DemoScript graphicDemo(Figure figure, RandomSource& random)
{
    DemoScript script{{clearAllPages()}, {}, kFigurePauseInner};
    script.cycles.reserve(kFigures);
    for (int i = 0; i < kFigures; ++i)
        script.cycles.push_back({figurePacket(figure, random)});
    return script;
}

DemoScript textDemo1(RandomSource& random)
{
    return fontCycles(random, QStringLiteral("아름다운 우리나라"), false);
}

DemoScript textDemo2(RandomSource& random)
{
    return fontCycles(random, QStringLiteral("Zantrix Technology"), true);
}

DemoScript textDemo3(RandomSource& random)
{
    DemoScript script{{clearAllPages()}, {}, kTextPauseInner};
    // Demo 3 keeps font 2 throughout, so only the position and the numbers change.
    const QByteArray font2 = buildPacket(command(CommandId::Font), {2, 0});
    for (int cycle = 0; cycle < kPositionCycles; ++cycle) {
        const int x = drawFigureValue(random, kTextWidth);
        const int y = drawFigureValue(random, kTextHeight);
        // Each number as its digits after one blank, where a sign would stand.
        const QString text = QStringLiteral(" %1 %2").arg(x).arg(y);
        script.cycles.push_back(
            {font2, buildPacket(command(CommandId::TextPlace), {x, y}), textUnit(text)});
    }
    return script;
}

} // namespace velix::demos
