// SPDX-License-Identifier: MIT
#pragma once

#include "module/Layer.h"
#include "module/Painter.h"
#include "module/Pen.h"
#include "module/RectangleStack.h"
#include "module/TextLayer.h"
#include "module/TextStyle.h"

#include <QImage>
#include <QPoint>
#include <array>

namespace velix::protocol {
struct DecodedItem;
}

namespace velix::module {

class ImageMemory;

// How "P" "M" shows a layer.
enum class LayerMode { Off = 0, On = 1, Dim = 2, Blink = 3 };

// The module's screen and everything it keeps for drawing on it: three layers, the graphic
// layer's number, the layers' modes and overlay, backlight, pen, text style, current position,
// the text layer's cursor and the stack of rectangles. It acts on decoded items only; it
// never sees bytes.
class Display
{
public:
    // The levels of a composed dot, as the snapshot stores them.
    static constexpr int kClear = 255, kDim = 160, kDark = 0;

    explicit Display(bool invertImages = false) : m_invertImages(invertImages) {}

    void apply(const protocol::DecodedItem& item, const ImageMemory& images);

    // The screen as the module shows it: a 320 x 240 grey image, dark dots kDark, dimmed
    // ones kDim, clear ones kClear. blinkOn is the phase of blinking layers and the cursor.
    QImage compose(bool blinkOn) const;
    bool hasBlinking() const;

    // Layers 1 to 3; 1 is the text layer.
    const Layer& layer(int number) const { return m_layers[size_t(number - 1)]; }
    int graphicLayer() const { return m_graphicLayer; }
    LayerMode mode(int number) const { return m_modes[size_t(number - 1)]; }
    bool backlight() const { return m_backlight; }
    int brightness() const { return m_brightness; }
    int writeMode() const { return m_writeMode; }
    QPoint position() const { return m_position; }
    const Pen& pen() const { return m_pen; }
    const TextStyle& textStyle() const { return m_text; }
    const TextLayer& textLayer() const { return m_textLayer; }
    int stackedRectangles() const { return m_stack.size(); }

private:
    void command(const protocol::DecodedItem& item, const ImageMemory& images);
    void push(const protocol::DecodedItem& item, bool fast);
    void putBack(const protocol::DecodedItem& item);
    void clearPage(int page);
    // The layer a command names by number, or the graphic layer when it names none.
    Layer& layerOrGraphic(int number);
    Layer& graphic() { return m_layers[size_t(m_graphicLayer - 1)]; }
    Painter painter() { return Painter(graphic(), m_pen); }
    int levelAt(const Layer& layer, LayerMode mode, int x, int y, bool blinkOn) const;

    std::array<Layer, kLayerCount> m_layers;
    std::array<LayerMode, kLayerCount> m_modes{LayerMode::On, LayerMode::On, LayerMode::On};
    int m_graphicLayer = 2;
    int m_overlay = 0; // 0 OR, 1 AND, 2 XOR
    int m_writeMode = 1;
    bool m_backlight = true;
    int m_brightness = 300;
    Pen m_pen;
    QPoint m_position{0, 0};
    TextStyle m_text;
    TextLayer m_textLayer;
    RectangleStack m_stack;
    bool m_invertImages;
};

} // namespace velix::module
