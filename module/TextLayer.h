// SPDX-License-Identifier: MIT
#pragma once

#include "module/Layer.h"
#include "module/TextStyle.h"

#include <QByteArrayView>
#include <QPoint>

namespace velix::module {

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
