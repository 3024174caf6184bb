#pragma once

#include "Layer.h"
#include "Pen.h"

namespace velix::emulator {

// Draws figures on one layer with a pen. Coordinates may be anything the module can be
// sent (0 to 65535 and more); everything clips at the screen's edge, and a figure far off the
// screen costs no more than one that is on it.
class Painter
{
public:
    Painter(Layer& layer, const Pen& pen) : m_layer(layer), m_pen(pen) {}

    // A dot of the pen's thickness and form, centred on (x, y), in the pen's colour.
    void dot(int x, int y);
    // The 8-connected path from end to end, both ends included, with the pen's style.
    void line(int x1, int y1, int x2, int y2);
    void box(int x1, int y1, int x2, int y2);
    // Every dot of the box, corners included, combined with the layer by logic.
    void fillBox(int x1, int y1, int x2, int y2, Logic logic);
    void circle(int x, int y, int r);
    void fillCircle(int x, int y, int r);
    void ellipse(int x, int y, int rx, int ry);
    void fillEllipse(int x, int y, int rx, int ry);
    // The arc of the circle from start to end degrees, counter-clockwise as seen on the
    // screen from the positive X axis (so 90 degrees is straight up).
    void arc(int x, int y, int r, int startDegrees, int endDegrees);
    // Fills the 4-connected region of dots of the same state as (x, y) with the pen's colour.
    void floodFill(int x, int y);

private:
    Layer& m_layer;
    const Pen& m_pen;
};

} // namespace velix::emulator
