// SPDX-License-Identifier: MIT
#include "module/TextScreen.h"

#include "module/GlyphCache.h"

#include "protocol/ModuleText.h"

#include <QString>

#include <algorithm>
#include <cstdint>

namespace velix::module {

using namespace velix::protocol;

namespace {

// Positions may grow past anything the module can be sent (a text at 32767 with many line
// feeds); they stop here, far off the screen, so no sum can overflow.
constexpr std::int64_t kFar = std::int64_t(1) << 30;

std::int64_t saturated(std::int64_t value)
{
    return std::clamp(value, -kFar, kFar);
}

int knownFont(int font)
{
    return font >= 0 && font <= 8 ? font : 4;
}

// CR and LF move the pen; the other controls, and bytes that are no character of the code
// page (a lone lead byte, an invalid pair, the single bytes 0x80 and 0xFF), draw nothing.
bool drawable(char16_t c)
{
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFD)
        return false;
    return c < 0xE000 || c > 0xF8FF; // private use: what the decoder gives for stray bytes
}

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

// The text layer's grid for a font: columns of half-width cells and rows of cell height.
struct Grid
{
    int columns;
    int rows;
    int columnWidth;
    int rowHeight;
};

Grid gridOf(const TextStyle& style)
{
    const FontCell cell = fontCell(knownFont(style.font));
    const int half = std::max(1, cell.width / 2);
    return {std::max(1, kScreenWidth / half), std::max(1, kScreenHeight / cell.height), half,
            cell.height};
}

// A cursor placed past the grid ("L" "O" takes up to 255, and a font change shrinks the grid)
// stands in the last column or row.
QPoint onGrid(QPoint cursor, const Grid& grid)
{
    return {std::clamp(cursor.x(), 0, grid.columns - 1), std::clamp(cursor.y(), 0, grid.rows - 1)};
}

// Moves every dot of the layer one text row up and clears the rows freed at the bottom.
void scrollUp(Layer& layer, int rowHeight)
{
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            layer.set(x, y, y + rowHeight < kScreenHeight && layer.dot(x, y + rowHeight));
}

} // namespace

FontCell fontCell(int font)
{
    switch (knownFont(font)) {
    case 0:
    case 1:
        // "10 x 16": the half-width cell of these fonts is 10 dots wide, so their Latin letters
        // stand further apart; a two-byte character takes two such cells, 20 x 16.
        return {20, 16};
    case 6:
    case 7:
        return {24, 24};
    case 8:
        return {48, 48};
    default:
        return {16, 16};
    }
}

QPoint TextWriter::write(Layer& layer, QPoint at, QByteArrayView text, bool overlay) const
{
    const FontCell cell = fontCell(knownFont(m_style.font));
    const std::int64_t lineStep = cell.height + std::clamp(m_style.spacingY, 0, 32767);
    std::int64_t x = at.x();
    std::int64_t y = at.y();
    for (const QChar qc : protocol::decodeFromModule(text)) {
        const char16_t c = qc.unicode();
        if (c == u'\r') {
            x = at.x();
        } else if (c == u'\n') {
            y = saturated(y + lineStep);
        } else if (drawable(c)) {
            const int width = drawCharacter(layer, m_style, x, y, c, overlay);
            // A negative spacing overlaps characters but never moves the pen backwards.
            x = saturated(x + std::max(1, width + m_style.spacingX));
        }
    }
    return {int(x), int(y)};
}

void TextLayer::write(Layer& layer, QByteArrayView text, const TextStyle& style)
{
    // The text layer is a grid of cells: fixed-width Latin letters and no extra spacing.
    TextStyle cellStyle = style;
    cellStyle.proportional = false;
    const Grid grid = gridOf(style);
    m_cursor = onGrid(m_cursor, grid);

    const auto newLine = [&] {
        if (m_cursor.y() + 1 < grid.rows) {
            m_cursor.ry() += 1;
        } else {
            scrollUp(layer, grid.rowHeight);
        }
    };

    for (const QChar qc : protocol::decodeFromModule(text)) {
        const char16_t c = qc.unicode();
        if (c == u'\r') {
            m_cursor.setX(0);
        } else if (c == u'\n') {
            newLine();
        } else if (drawable(c)) {
            const int span = c >= 0x80 ? 2 : 1;
            if (m_cursor.x() + span > grid.columns) { // a Hangul character is never split
                m_cursor.setX(0);
                newLine();
            }
            drawCharacter(layer, cellStyle, std::int64_t(m_cursor.x()) * grid.columnWidth,
                          std::int64_t(m_cursor.y()) * grid.rowHeight, c, false);
            m_cursor.rx() += span;
            if (m_cursor.x() >= grid.columns) {
                m_cursor.setX(0);
                newLine();
            }
        }
    }
}

void TextLayer::backSpace(Layer& layer, const TextStyle& style)
{
    const Grid grid = gridOf(style);
    m_cursor = onGrid(m_cursor, grid);
    if (m_cursor.x() == 0)
        return;
    m_cursor.rx() -= 1;
    const int left = m_cursor.x() * grid.columnWidth;
    const int top = m_cursor.y() * grid.rowHeight;
    for (int y = top; y < top + grid.rowHeight; ++y)
        for (int x = left; x < left + grid.columnWidth; ++x)
            layer.set(x, y, false);
}

void TextLayer::drawCursor(Layer& shown, const TextStyle& style) const
{
    if (!m_cursorVisible)
        return;
    const Grid grid = gridOf(style);
    const QPoint at = onGrid(m_cursor, grid);
    const int left = at.x() * grid.columnWidth;
    const int top = at.y() * grid.rowHeight;
    // The box covers the cell, the underline its bottom two rows; both flip the dots so the
    // cursor shows on dark and clear alike.
    const int first = m_shape == CursorShape::Underline ? grid.rowHeight - 2 : 0;
    for (int y = top + first; y < top + grid.rowHeight; ++y)
        for (int x = left; x < left + grid.columnWidth; ++x)
            shown.apply(x, y, true, Logic::Xor);
}

} // namespace velix::module
