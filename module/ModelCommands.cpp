// SPDX-License-Identifier: MIT
// What the model does with each command of the table, in one switch per part: the screen
// (Display) and the answers and memory beside it (ModuleCore). Every command has its case in
// both, with no default, and the build treats a missing case as an error: a command added to
// the table without its case here does not build.
#include "module/Display.h"
#include "module/ModuleCore.h"

#include "module/ImageMemory.h"
#include "module/Pictures.h"
#include "module/TextWriter.h"
#include "protocol/DecodedItem.h"

#include <algorithm>

namespace velix::module {

using namespace velix::protocol;

namespace {

// Fast image memory commands count X in bytes of eight dots.
constexpr int kDotsPerByte = 8;

// Two bytes, low first.
QByteArray freeSpaceAnswer(qsizetype bufferedBytes)
{
    // A text command may hold a few bytes more than the buffer; the module then reports it
    // full rather than wrapping round to a huge free space.
    const auto free = int(std::clamp<qsizetype>(ModuleCore::kReceiveBufferBytes - bufferedBytes, 0,
                                                ModuleCore::kReceiveBufferBytes));
    QByteArray bytes(2, '\0');
    bytes[0] = char(free & 0xFF);
    bytes[1] = char(free >> 8);
    return bytes;
}

} // namespace

// What the screen shows and keeps of each command.
void Display::command(const DecodedItem& item, const ImageMemory& images)
{
    switch (item.command->id) {
    case CommandId::ClearScreen:
        clearPage(item.param("page"));
        break;
    case CommandId::Brightness:
        m_brightness = item.param("level");
        break;
    case CommandId::Backlight:
        m_backlight = item.param("on") != 0;
        break;
    case CommandId::LayersShown:
        m_modes = {LayerMode(item.param("layer1") & 3), LayerMode(item.param("layer2") & 3),
                   LayerMode(item.param("layer3") & 3)};
        break;
    case CommandId::GraphicLayer:
        if (const int layer = item.param("layer"); layer >= 1 && layer <= kLayerCount)
            m_graphicLayer = layer;
        break;
    case CommandId::Overlay:
        m_overlay = item.param("mode") <= 2 ? item.param("mode") : 0;
        break;
    case CommandId::WriteMode:
        m_writeMode = item.param("mode");
        break;
    case CommandId::FreeSpace:
    case CommandId::Identify:
        // A question: the module core answers it; the screen stays as it is.
        break;
    case CommandId::BaudRate:
        // The line's speed, which the module core keeps; nothing on the screen changes.
        break;
    case CommandId::Font:
        m_text.font = item.param("font");
        m_text.proportional = item.param("latin") != 0;
        break;
    case CommandId::FontStyle:
        m_text.bold = item.param("bold");
        m_text.reverse = item.param("reverse") != 0;
        m_text.underline = item.param("underline") != 0;
        break;
    case CommandId::Spacing:
        m_text.spacingX = item.param("x");
        m_text.spacingY = item.param("y");
        break;
    case CommandId::CursorPlace:
        m_textLayer.moveTo(item.param("x"), item.param("y"));
        break;
    case CommandId::CursorMode:
        m_textLayer.setCursorShape(item.param("mode") == 1 ? TextLayer::CursorShape::Underline
                                                           : TextLayer::CursorShape::Box);
        break;
    case CommandId::CursorShown:
        m_textLayer.setCursorVisible(item.param("on") != 0);
        break;
    case CommandId::TextPlace:
        m_position = {item.param("x"), item.param("y")};
        break;
    case CommandId::TextOver:
    case CommandId::TextDirect:
        m_position = TextWriter(m_text).write(graphic(), m_position, item.text,
                                              item.command->id == CommandId::TextOver);
        break;
    case CommandId::Colour:
        m_pen.dark = item.param("colour") != 0;
        break;
    case CommandId::LineThickness:
        m_pen.thickness = item.param("thickness");
        m_pen.round = item.param("form") != 0;
        break;
    case CommandId::LineStyle:
        m_pen.dottedRun = item.param("style");
        break;
    // Figures on the graphic layer with the pen; a line moves the position to its end.
    case CommandId::Point:
        painter().dot(item.param("x"), item.param("y"));
        break;
    case CommandId::Paint:
        painter().floodFill(item.param("x"), item.param("y"));
        break;
    case CommandId::Line:
        painter().line(item.param("x1"), item.param("y1"), item.param("x2"), item.param("y2"));
        m_position = {item.param("x2"), item.param("y2")};
        break;
    case CommandId::LineTo:
        painter().line(m_position.x(), m_position.y(), item.param("x"), item.param("y"));
        m_position = {item.param("x"), item.param("y")};
        break;
    case CommandId::Circle:
        painter().circle(item.param("x"), item.param("y"), item.param("r"));
        break;
    case CommandId::FilledCircle:
        painter().fillCircle(item.param("x"), item.param("y"), item.param("r"));
        break;
    case CommandId::Ellipse:
        painter().ellipse(item.param("x"), item.param("y"), item.param("r1"), item.param("r2"));
        break;
    case CommandId::FilledEllipse:
        painter().fillEllipse(item.param("x"), item.param("y"), item.param("r1"), item.param("r2"));
        break;
    case CommandId::Box:
        painter().box(item.param("x1"), item.param("y1"), item.param("x2"), item.param("y2"));
        break;
    case CommandId::FilledBox:
        painter().fillBox(item.param("x1"), item.param("y1"), item.param("x2"), item.param("y2"),
                          logicOf(item.param("logic")));
        break;
    case CommandId::Arc:
        painter().arc(item.param("x"), item.param("y"), item.param("r"), item.param("start"),
                      item.param("end"));
        break;
    case CommandId::LogicalPush:
    case CommandId::FastPush:
        push(item, item.command->id == CommandId::FastPush);
        break;
    case CommandId::LogicalPop:
    case CommandId::LogicalPaste:
    case CommandId::FastPop:
    case CommandId::FastPaste:
        putBack(item);
        break;
    case CommandId::ShowBmp:
        if (const StoredImage* image = images.image(item.param("number")))
            drawStoredImage(layerOrGraphic(item.param("layer")), item.param("x"), item.param("y"),
                            *image, m_invertImages);
        break;
    case CommandId::LoadBmp:
        drawBmpFile(layerOrGraphic(item.param("layer")), item.param("x"), item.param("y"),
                    item.data);
        break;
    }
}

// The fast forms count X in bytes of eight dots, the logical ones in dots.
void Display::push(const DecodedItem& item, bool fast)
{
    const int scale = fast ? kDotsPerByte : 1;
    const int right = fast ? item.param("x2") * kDotsPerByte + kDotsPerByte - 1 : item.param("x2");
    m_stack.push(layerOrGraphic(item.param("layer")), item.param("x1") * scale, item.param("y1"),
                 right, item.param("y2"));
}

// The logical forms put back with a logic; the fast ones put the rectangle back as it was
// (erase, then show). A pop drops the rectangle, a paste keeps it.
void Display::putBack(const DecodedItem& item)
{
    const CommandId id = item.command->id;
    const bool fast = id == CommandId::FastPop || id == CommandId::FastPaste;
    const int x = item.param("x") * (fast ? kDotsPerByte : 1);
    const Logic logic = fast ? Logic::Clear : logicOf(item.param("logic"));
    Layer& target = layerOrGraphic(item.param("page"));
    if (id == CommandId::LogicalPop || id == CommandId::FastPop)
        m_stack.pop(target, x, item.param("y"), logic);
    else
        m_stack.paste(target, x, item.param("y"), logic);
}

// What the module answers or keeps beyond its screen (the display has acted first).
Reaction ModuleCore::command(const DecodedItem& item, qsizetype bufferedBytes)
{
    switch (item.command->id) {
    case CommandId::FreeSpace:
        return {freeSpaceAnswer(bufferedBytes), {}};
    case CommandId::Identify:
        return {QByteArray(kIdentification, sizeof kIdentification), {}};
    case CommandId::BaudRate:
        return setBaudRate(item.param("index"));
    case CommandId::ShowBmp:
        return showImage(item);
    case CommandId::LoadBmp:
        m_directLoad = DirectLoad{item.param("x"), item.param("y"), item.param("layer"), item.data};
        return {};
    case CommandId::ClearScreen:
    case CommandId::Brightness:
    case CommandId::Backlight:
    case CommandId::LayersShown:
    case CommandId::GraphicLayer:
    case CommandId::Overlay:
    case CommandId::WriteMode:
    case CommandId::Font:
    case CommandId::FontStyle:
    case CommandId::Spacing:
    case CommandId::CursorPlace:
    case CommandId::CursorMode:
    case CommandId::CursorShown:
    case CommandId::TextPlace:
    case CommandId::TextOver:
    case CommandId::TextDirect:
    case CommandId::Colour:
    case CommandId::LineThickness:
    case CommandId::LineStyle:
    case CommandId::Point:
    case CommandId::Paint:
    case CommandId::Line:
    case CommandId::LineTo:
    case CommandId::Circle:
    case CommandId::FilledCircle:
    case CommandId::Ellipse:
    case CommandId::FilledEllipse:
    case CommandId::Box:
    case CommandId::FilledBox:
    case CommandId::Arc:
    case CommandId::LogicalPush:
    case CommandId::LogicalPop:
    case CommandId::LogicalPaste:
    case CommandId::FastPush:
    case CommandId::FastPop:
    case CommandId::FastPaste:
        // The screen alone shows these (the display has acted on them): no answer, no note.
        return {};
    }
    return {};
}

} // namespace velix::module
