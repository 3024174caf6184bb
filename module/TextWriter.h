// SPDX-License-Identifier: MIT
#pragma once

#include "module/Layer.h"
#include "module/TextStyle.h"

#include <QByteArrayView>
#include <QPoint>

namespace velix::module {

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

} // namespace velix::module
