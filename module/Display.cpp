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

// Text and back-space items always act on layer 1, the text layer, whatever the graphic layer
// number is.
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

// Page 0 clears all three layers, 1 to 3 clear one, and any other number does nothing. The cursor
// goes home only when layer 1 is cleared, since that is where text is written.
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
    // For example, 0 or 4 names no layer and falls back to the graphic layer.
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
    // Levels index the shades table: 0 clear, 1 dim, 2 dark. In the blink-off phase a blinking dot
    // counts as clear.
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
    // A copy, so the cursor is drawn only into the image and the stored text layer stays
    // unchanged.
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
            // With AND, both layers must be lit and the lesser level wins, so a=2 and b=1 gives 1
            // (dim). With XOR, exactly one layer must be lit. Any other overlay value acts as OR.
            if (m_overlay == 1)
                level = a > 0 && b > 0 ? std::min(a, b) : 0;
            else if (m_overlay == 2)
                level = (a > 0) != (b > 0) ? std::max(a, b) : 0;
            else
                level = std::max(a, b);
            // Layer 3 is taken by maximum after the overlay, so AND or XOR never hides it.
            level = std::max(level, levelAt(m_layers[2], m_modes[2], x, y, blinkOn));
            row[x] = uchar(shades[level]);
        }
    }
    return screen;
}

} // namespace velix::module
