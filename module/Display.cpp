// SPDX-License-Identifier: MIT
#include "module/Display.h"

#include "module/ImageMemory.h"
#include "module/Painter.h"
#include "module/Pictures.h"
#include "module/TextWriter.h"
#include "protocol/DecodedItem.h"

#include <algorithm>

namespace velix::module {

using namespace velix::protocol;

namespace {

// Fast image memory commands count X in bytes of eight dots.
constexpr int kDotsPerByte = 8;

Logic logicOf(int value)
{
    return value >= 0 && value <= 3 ? Logic(value) : Logic::Or;
}

} // namespace

void Display::apply(const DecodedItem& item, const ImageMemory& images)
{
    switch (item.kind) {
    case ItemKind::Command:
        command(item, images);
        break;
    case ItemKind::Text:
        m_textLayer.write(m_layers[0], item.text, m_text);
        break;
    case ItemKind::BackSpace:
        m_textLayer.backSpace(m_layers[0], m_text);
        break;
    default:
        break;
    }
}

void Display::command(const DecodedItem& item, const ImageMemory& images)
{
    const std::string_view key = item.command->key();
    const std::vector<int>& p = item.params;
    if (key == "PR" || key == "DR") {
        m_position = TextWriter(m_text).write(graphic(), m_position, item.text, key == "PR");
    } else if (key == "BP") {
        if (const StoredImage* image = images.image(p[2]))
            drawStoredImage(layerOrGraphic(p[3]), p[0], p[1], *image, m_invertImages);
    } else if (key == "BD") {
        drawBmpFile(layerOrGraphic(p[2]), p[0], p[1], item.data);
    } else if (key == "PU" || key == "PO" || key == "PP" || key == "HU" || key == "HO" ||
               key == "HP") {
        imageMemory(key, p);
    } else {
        setting(key, p);
        drawing(key, p);
    }
}

// Commands that change what the module keeps rather than what it shows.
void Display::setting(std::string_view key, const std::vector<int>& p)
{
    if (key == "CL") {
        clearPage(p[0]);
    } else if (key == "VE") {
        m_brightness = p[0];
    } else if (key == "BL") {
        m_backlight = p[0] != 0;
    } else if (key == "PM") {
        for (int i = 0; i < kLayerCount; ++i)
            m_modes[size_t(i)] = LayerMode(p[size_t(i)] & 3);
    } else if (key == "PG") {
        if (p[0] >= 1 && p[0] <= kLayerCount)
            m_graphicLayer = p[0];
    } else if (key == "OM") {
        m_overlay = p[0] <= 2 ? p[0] : 0;
    } else if (key == "WM") {
        m_writeMode = p[0];
    } else if (key == "SC") {
        m_pen.dark = p[0] != 0;
    } else if (key == "DS") {
        m_pen.thickness = p[0];
        m_pen.round = p[1] != 0;
    } else if (key == "LS") {
        m_pen.dottedRun = p[0];
    } else if (key == "GL") {
        m_position = {p[0], p[1]};
    } else {
        textSetting(key, p);
    }
}

void Display::textSetting(std::string_view key, const std::vector<int>& p)
{
    if (key == "FO") {
        m_text.font = p[0];
        m_text.proportional = p[1] != 0;
    } else if (key == "FS") {
        m_text.bold = p[0];
        m_text.reverse = p[1] != 0;
        m_text.underline = p[2] != 0;
    } else if (key == "OF") {
        m_text.spacingX = p[0];
        m_text.spacingY = p[1];
    } else if (key == "LO") {
        m_textLayer.moveTo(p[0], p[1]);
    } else if (key == "CM") {
        m_textLayer.setCursorShape(p[0] == 1 ? TextLayer::CursorShape::Underline
                                             : TextLayer::CursorShape::Box);
    } else if (key == "CS") {
        m_textLayer.setCursorVisible(p[0] != 0);
    }
}

// Figures on the graphic layer with the pen; a line moves the position to its end.
void Display::drawing(std::string_view key, const std::vector<int>& p)
{
    Painter painter(graphic(), m_pen);
    if (key == "PS") {
        painter.dot(p[0], p[1]);
    } else if (key == "PA") {
        painter.floodFill(p[0], p[1]);
    } else if (key == "LI") {
        painter.line(p[0], p[1], p[2], p[3]);
        m_position = {p[2], p[3]};
    } else if (key == "LT") {
        painter.line(m_position.x(), m_position.y(), p[0], p[1]);
        m_position = {p[0], p[1]};
    } else if (key == "CI") {
        painter.circle(p[0], p[1], p[2]);
    } else if (key == "CF") {
        painter.fillCircle(p[0], p[1], p[2]);
    } else if (key == "EL") {
        painter.ellipse(p[0], p[1], p[2], p[3]);
    } else if (key == "EF") {
        painter.fillEllipse(p[0], p[1], p[2], p[3]);
    } else if (key == "BX") {
        painter.box(p[0], p[1], p[2], p[3]);
    } else if (key == "BF") {
        painter.fillBox(p[0], p[1], p[2], p[3], logicOf(p[4]));
    } else if (key == "AR") {
        painter.arc(p[0], p[1], p[2], p[3], p[4]);
    }
}

// The logical forms count X in dots and pop with a logic; the fast ones count X in bytes
// and put the rectangle back as it was (erase, then show).
void Display::imageMemory(std::string_view key, const std::vector<int>& p)
{
    const bool fast = key[0] == 'H';
    const int scale = fast ? kDotsPerByte : 1;
    if (key[1] == 'U') {
        const int right = fast ? p[2] * kDotsPerByte + kDotsPerByte - 1 : p[2];
        m_stack.push(layerOrGraphic(p[4]), p[0] * scale, p[1], right, p[3]);
        return;
    }
    const Logic logic = fast ? Logic::Clear : logicOf(p[3]);
    Layer& target = layerOrGraphic(p[2]);
    if (key[1] == 'O')
        m_stack.pop(target, p[0] * scale, p[1], logic);
    else
        m_stack.paste(target, p[0] * scale, p[1], logic);
}

void Display::clearPage(int page)
{
    if (page == 0) {
        for (Layer& layer : m_layers)
            layer.clear();
        m_textLayer.home();
    } else if (page >= 1 && page <= kLayerCount) {
        m_layers[size_t(page - 1)].clear();
        if (page == 1)
            m_textLayer.home();
    }
}

Layer& Display::layerOrGraphic(int number)
{
    return number >= 1 && number <= kLayerCount ? m_layers[size_t(number - 1)] : graphic();
}

bool Display::hasBlinking() const
{
    return m_textLayer.cursorVisible() ||
           std::any_of(m_modes.begin(), m_modes.end(),
                       [](LayerMode m) { return m == LayerMode::Blink; });
}

int Display::levelAt(const Layer& layer, LayerMode mode, int x, int y, bool blinkOn) const
{
    if (!layer.dot(x, y))
        return 0;
    switch (mode) {
    case LayerMode::Off:
        return 0;
    case LayerMode::On:
        return 2;
    case LayerMode::Dim:
        return 1;
    case LayerMode::Blink:
        return blinkOn ? 2 : 0;
    }
    return 0;
}

// Layers 1 and 2 are combined by the overlay's logic, layer 3 is laid over them.
QImage Display::compose(bool blinkOn) const
{
    Layer text = m_layers[0];
    if (blinkOn)
        m_textLayer.drawCursor(text, m_text);
    QImage screen(kScreenWidth, kScreenHeight, QImage::Format_Grayscale8);
    constexpr int shades[] = {kClear, kDim, kDark};
    for (int y = 0; y < kScreenHeight; ++y) {
        uchar* row = screen.scanLine(y);
        for (int x = 0; x < kScreenWidth; ++x) {
            const int a = levelAt(text, m_modes[0], x, y, blinkOn);
            const int b = levelAt(m_layers[1], m_modes[1], x, y, blinkOn);
            int level = 0;
            if (m_overlay == 1)
                level = a > 0 && b > 0 ? std::min(a, b) : 0;
            else if (m_overlay == 2)
                level = (a > 0) != (b > 0) ? std::max(a, b) : 0;
            else
                level = std::max(a, b);
            level = std::max(level, levelAt(m_layers[2], m_modes[2], x, y, blinkOn));
            row[x] = uchar(shades[level]);
        }
    }
    return screen;
}

} // namespace velix::module
