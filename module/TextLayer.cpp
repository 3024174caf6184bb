// SPDX-License-Identifier: MIT
#include "module/TextLayer.h"

#include "module/CharacterDrawing.h"
#include "module/FontCell.h"

#include "protocol/ModuleText.h"

#include <QString>

#include <algorithm>
#include <cstdint>

namespace velix::module {

namespace {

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
