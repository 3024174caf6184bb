// SPDX-License-Identifier: MIT
#pragma once

#include "module/Layer.h"
#include "module/Pen.h"

namespace velix::module {

// Draws figures on one layer with a pen. Coordinates may be anything the module can be
// sent (0 to 65535 and more); everything clips at the screen's edge, and a figure far off the
// screen costs no more than one that is on it.
class Painter
{
public:
    Painter(Layer& layer, const Pen& pen) : m_layer(layer), m_pen(pen) {}

    // A dot of the pen's thickness and form, centred on (x, y), in the pen's colour. Every
    // outline below is this dot pressed along the figure's path.
    void dot(int x, int y);
    // The 8-connected path from end to end, both ends included, with the pen's style (dotted
    // runs counted from the first end); the same dots whichever end comes first.
    void line(int x1, int y1, int x2, int y2);
    // The outline, dotted runs going on around it clockwise from the top left corner.
    void box(int x1, int y1, int x2, int y2);
    // Every dot of the box, corners included, in the pen's colour combined with the layer by
    // logic: with a dark pen Or darkens the box, And leaves it, Xor flips it; with a clear pen
    // And clears it, Or and Xor leave it. Clear lightens the box whatever the colour. The pen's
    // thickness plays no part, and nothing outside the box changes.
    void fillBox(int x1, int y1, int x2, int y2, Logic logic);
    // Curves are drawn solid whatever the line style; the filled ones in the pen's colour,
    // without its thickness. A negative radius draws nothing; a radius of 0 a dot or a line.
    void circle(int x, int y, int r);
    void fillCircle(int x, int y, int r);
    void ellipse(int x, int y, int rx, int ry);
    void fillEllipse(int x, int y, int rx, int ry);
    // The arc of the circle from start to end degrees, counter-clockwise as seen on the
    // screen from the positive X axis (so 90 degrees is straight up), wrapping past 360: the
    // circle's dots whose direction lies between, and always those nearest the two ends.
    // Equal start and end draw the one dot at that angle; ends a whole number of turns apart
    // (0 and 360) draw the whole circle.
    void arc(int x, int y, int r, int startDegrees, int endDegrees);
    // Fills the 4-connected region of dots of the same state as (x, y) with the pen's colour.
    void floodFill(int x, int y);

private:
    Layer& m_layer;
    const Pen& m_pen;
};

} // namespace velix::module
