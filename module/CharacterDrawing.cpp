// SPDX-License-Identifier: MIT
#include "module/CharacterDrawing.h"

#include "module/FontCell.h"
#include "module/GlyphCache.h"

#include <algorithm>

namespace velix::module {

namespace {

// The bold mode names which characters are bold; any other value is off.
bool isBold(const TextStyle& style, GlyphKind kind)
{
    if (style.bold < 0 || style.bold > 3)
        return false;
    return kind == GlyphKind::Wide ? (style.bold & 1) != 0 : (style.bold & 2) != 0;
}

GlyphKind kindOf(char16_t c, bool proportional)
{
    if (c >= 0x80)
        return GlyphKind::Wide;
    return proportional ? GlyphKind::Proportional : GlyphKind::Fixed;
}

// The width a character takes in the line: its cell, or its advance when proportional.
int widthOf(int font, GlyphKind kind, bool bold, char16_t c)
{
    const FontCell cell = fontCell(font);
    switch (kind) {
    case GlyphKind::Wide:
        return cell.width;
    case GlyphKind::Fixed:
        return cell.width / 2;
    case GlyphKind::Proportional:
        break;
    }
    return GlyphCache::instance().glyph(font, kind, bold, c)->width;
}

// Puts one character's cell on the layer with its top left at (x, y). Overlay only darkens;
// otherwise the whole cell replaces the dots under it. Only the part on the screen is visited.
void stamp(Layer& layer, const Glyph& glyph, std::int64_t x, std::int64_t y, const TextStyle& style,
           bool overlay)
{
    const int left = int(std::max<std::int64_t>(0, -x));
    const int right = int(std::min<std::int64_t>(glyph.width, kScreenWidth - x));
    const int top = int(std::max<std::int64_t>(0, -y));
    const int bottom = int(std::min<std::int64_t>(glyph.height, kScreenHeight - y));
    for (int gy = top; gy < bottom; ++gy) {
        const bool underlineRow = style.underline && gy == glyph.height - 1;
        for (int gx = left; gx < right; ++gx) {
            const bool ink = underlineRow || glyph.dot(gx, gy);
            const bool dark = style.reverse ? !ink : ink;
            if (dark || !overlay)
                layer.set(int(x + gx), int(y + gy), dark);
        }
    }
}

bool onScreen(std::int64_t x, std::int64_t y, int width, int height)
{
    return x < kScreenWidth && x + width > 0 && y < kScreenHeight && y + height > 0;
}

} // namespace

// CR and LF move the pen; the other controls, and bytes that are no character of the code
// page (a lone lead byte, an invalid pair, the single bytes 0x80 and 0xFF), draw nothing.
bool drawable(char16_t c)
{
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFD)
        return false;
    return c < 0xE000 || c > 0xF8FF; // private use: what the decoder gives for stray bytes
}

// Draws one drawable character at (x, y) in the style's font and returns the width it takes.
int drawCharacter(Layer& layer, const TextStyle& style, std::int64_t x, std::int64_t y, char16_t c,
                  bool overlay)
{
    const int font = knownFont(style.font);
    const GlyphKind kind = kindOf(c, style.proportional);
    const bool bold = isBold(style, kind);
    const int width = widthOf(font, kind, bold, c);
    const int height = fontCell(font).height;
    if (onScreen(x, y, width, height))
        stamp(layer, *GlyphCache::instance().glyph(font, kind, bold, c), x, y, style, overlay);
    return width;
}

} // namespace velix::module
