// SPDX-License-Identifier: MIT
#pragma once

#include "module/Layer.h"

#include <QByteArrayView>
#include <QPoint>

namespace velix::module {

// The text attributes the module keeps between commands.
struct TextStyle
{
    int font = 4;             // "F" "O": 0 to 8 as the font table lists them; others draw as 4
    bool proportional = true; // "F" "O" Latin font: 0 fixed width, 1 proportional
    int bold = 0;             // "F" "S": 0 off, 1 Hangul, 2 Latin, 3 both
    bool reverse = false;     // "F" "S"
    bool underline = false;
    int spacingX = 0; // "O" "F": -128 to 127 dots between characters
    int spacingY = 0; // "O" "F": dots between lines
};

// The cell of one character of a font: Hangul takes the full width, Latin in the fixed-width
// font half of it.
struct FontCell
{
    int width = 16;
    int height = 16;
};
FontCell fontCell(int font);

// Writes code page 949 text in the module's fonts, drawn without anti-aliasing.
class TextWriter
{
public:
    explicit TextWriter(const TextStyle& style) : m_style(style) {}

    // Draws the text with its first cell's top left at `at` and returns where the next
    // character would go. overlay lays the dark dots over the layer ("P" "R"); otherwise each
    // character cell replaces the dots under it ("D" "R"). CR returns to at.x(), LF moves one
    // line down.
    QPoint write(Layer& layer, QPoint at, QByteArrayView text, bool overlay) const;

private:
    TextStyle m_style;
};

// The text layer: characters placed in cells from a cursor that moves as text arrives.
class TextLayer
{
public:
    enum class CursorShape { Box = 0, Underline = 1 };

    // Plain text for the text layer (code page 949, CR and LF included).
    void write(Layer& layer, QByteArrayView text, const TextStyle& style);
    // The byte 8: one cell back, clearing it.
    void backSpace(Layer& layer, const TextStyle& style);
    // "L" "O": the cursor to a column and row of cells.
    void moveTo(int column, int row) { m_cursor = {column, row}; }
    void home() { m_cursor = {0, 0}; }
    QPoint cursor() const { return m_cursor; }
    void setCursorVisible(bool visible) { m_cursorVisible = visible; }
    bool cursorVisible() const { return m_cursorVisible; }
    void setCursorShape(CursorShape shape) { m_shape = shape; }
    CursorShape cursorShape() const { return m_shape; }
    // Draws the cursor (when shown) on a copy of the layer for display, never into the layer.
    void drawCursor(Layer& shown, const TextStyle& style) const;

private:
    QPoint m_cursor{0, 0};
    bool m_cursorVisible = false;
    CursorShape m_shape = CursorShape::Box;
};

} // namespace velix::module
