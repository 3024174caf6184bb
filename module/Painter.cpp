// SPDX-License-Identifier: MIT
#include "module/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace velix::module {

namespace {

using i64 = long long;
using i128 = __int128;

// Curves are walked dot by dot, so their centres and radii are held to a range far beyond what
// the module can be sent (16 bits) but small enough that any figure is drawn in milliseconds.
constexpr i64 kFar = i64(1) << 18;

i64 held(i64 v)
{
    return std::clamp(v, -kFar, kFar);
}

// The dots a figure covers, gathered as the pen's dot pressed at points near the screen.
class Ink
{
public:
    explicit Ink(const Pen& pen) : m_dot(penDot(pen)) {}

    // Whether a dot of the pen centred on (x, y) can reach the screen.
    bool near(i64 x, i64 y) const
    {
        return x + m_dot.hi >= 0 && x + m_dot.lo < kScreenWidth && y + m_dot.hi >= 0 &&
               y + m_dot.lo < kScreenHeight;
    }
    int lo() const { return m_dot.lo; }
    int hi() const { return m_dot.hi; }

    void stamp(i64 x, i64 y)
    {
        if (!near(x, y))
            return;
        const i64 last = std::min<i64>(m_dot.hi, kScreenHeight - 1 - y);
        for (i64 d = std::max<i64>(m_dot.lo, -y); d <= last; ++d) {
            const auto& [from, to] = m_dot.columns[size_t(d - m_dot.lo)];
            m_spans.add(y + d, x + from, x + to);
        }
    }
    void put(Layer& layer, bool dark) const { m_spans.put(layer, dark); }

private:
    PenDot m_dot;
    DotSpans m_spans;
};

bool drawnStep(i64 step, int run)
{
    return run <= 0 || (step / run) % 2 == 0;
}

// The 8-connected path from (x1, y1) to (x2, y2): along the longer axis one dot a step, the
// other coordinate rounded half up from the end nearer the origin of that axis, so a line is
// the same dots whichever end it starts from. Only the steps whose pen dot can reach the screen
// are visited, found by bisection; `step` counts from (x1, y1), for dotted runs.
template <class Visit> void walkLine(i64 x1, i64 y1, i64 x2, i64 y2, const Ink& ink, Visit visit)
{
    const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
    i64 a1 = steep ? y1 : x1, b1 = steep ? x1 : y1, a2 = steep ? y2 : x2, b2 = steep ? x2 : y2;
    const bool reversed = a2 < a1;
    if (reversed) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const i64 da = a2 - a1;
    const i64 db = std::abs(b2 - b1);
    const i64 sb = b2 < b1 ? -1 : 1;
    auto offset = [&](i64 i) {
        return da == 0 ? i64(0) : i64((i128(2) * i * db + da) / (i128(2) * da));
    };
    const i64 aMax = steep ? kScreenHeight : kScreenWidth;
    const i64 bMax = steep ? kScreenWidth : kScreenHeight;
    i64 first = std::max<i64>(0, -ink.hi() - a1);
    i64 last = std::min<i64>(da, aMax - 1 - ink.lo() - a1);
    // The other coordinate must stay within reach too; its offset grows with the step.
    const i64 bLow = sb > 0 ? -ink.hi() - b1 : b1 - (bMax - 1 - ink.lo());
    const i64 bHigh = sb > 0 ? bMax - 1 - ink.lo() - b1 : b1 + ink.hi();
    auto firstReaching = [&](i64 lo, i64 hi, i64 target) { // first i with offset(i) >= target
        while (lo < hi) {
            const i64 mid = lo + (hi - lo) / 2;
            offset(mid) >= target ? hi = mid : lo = mid + 1;
        }
        return lo;
    };
    if (first > last)
        return;
    first = firstReaching(first, last + 1, bLow);
    last = firstReaching(first, last + 1, bHigh + 1) - 1;
    for (i64 i = first; i <= last; ++i) {
        const i64 a = a1 + i;
        const i64 b = b1 + sb * offset(i);
        visit(steep ? b : a, steep ? a : b, reversed ? da - i : i);
    }
}

// Every dot of an ellipse about the origin, mirrored four ways from a quarter. Where the curve is
// flatter than 45 degrees each column takes the highest dot whose midpoint below lies inside; where
// it is steeper each row takes the outermost dot whose midpoint inwards lies inside (the midpoint
// rule, decided exactly). The two parts are walked from the ends of the axes; where they do not
// meet (a very flat or narrow ellipse), the columns between them follow the same rule within their
// rows and any step left is filled, so the outline never has a gap and reaches both radii exactly.
// Equal radii give the circle of the midpoint circle algorithm, symmetric eight ways; a radius of 0
// gives the line between the ends along the other axis.
template <class Visit> void ellipseDots(i64 rx, i64 ry, Visit visit)
{
    const i128 a2 = i128(rx) * rx, b2 = i128(ry) * ry;
    auto inside = [&](i128 x2, i128 y2) { return b2 * x2 * x2 + a2 * y2 * y2 < 4 * a2 * b2; };
    i64 px = 0, py = 0;
    bool started = false;
    auto to = [&](i64 x, i64 y) { // the next dot of the path, joined to the last one
        if (!started)
            px = x, py = y, started = true;
        const i64 n = std::max({std::abs(x - px), std::abs(y - py), i64(1)});
        for (i64 i = 1; i <= n; ++i) {
            const i64 u = px + std::llround(double(x - px) * double(i) / double(n));
            const i64 v = py + std::llround(double(y - py) * double(i) / double(n));
            for (const i64 sx : {-1, 1})
                for (const i64 sy : {-1, 1})
                    visit(sx * u, sy * v);
        }
        px = x, py = y;
    };
    i64 bx = rx, by = 0; // from the end of the X axis, row by row up
    to(bx, by);
    for (i64 y = 1, x = rx;; ++y) {
        while (x >= 0 && !inside(2 * x - 1, 2 * y))
            --x;
        if (x < 0 || x < bx - 1 || a2 * y > b2 * x)
            break;
        to(bx = x, by = y);
    }
    started = false;
    i64 ax = 0, ay = ry; // from the end of the Y axis, column by column right
    to(ax, ay);
    for (i64 x = 1, y = ry;; ++x) {
        while (y >= 0 && !inside(2 * x, 2 * y - 1))
            --y;
        if (y < 0 || y < ay - 1 || b2 * x > a2 * y)
            break;
        to(ax = x, ay = y);
    }
    for (i64 x = ax + 1, y = ay; x < bx; ++x) {
        while (y > by && !inside(2 * x, 2 * y - 1))
            --y;
        to(x, y);
    }
    to(bx, by);
}

// A filled figure: the span across each of its rows, between the figure's own dots.
void fillAcross(DotSpans& spans, i64 cx, i64 cy, i64 dx, i64 dy)
{
    spans.add(cy + dy, cx - std::abs(dx), cx + std::abs(dx));
}

double angleOf(i64 dx, i64 dy) // degrees from 0 to 360, counter-clockwise as seen on the screen
{
    if (dy == 0)
        return dx >= 0 ? 0.0 : 180.0;
    if (dx == 0)
        return dy < 0 ? 90.0 : 270.0;
    const double a = std::atan2(double(-dy), double(dx)) * 180.0 / std::numbers::pi;
    return a < 0 ? a + 360.0 : a;
}

i64 mod360(i64 v)
{
    return ((v % 360) + 360) % 360;
}

} // namespace

void Painter::dot(int x, int y)
{
    Ink ink(m_pen);
    ink.stamp(x, y);
    ink.put(m_layer, m_pen.dark);
}

void Painter::line(int x1, int y1, int x2, int y2)
{
    Ink ink(m_pen);
    walkLine(x1, y1, x2, y2, ink, [&](i64 x, i64 y, i64 step) {
        if (drawnStep(step, m_pen.dottedRun))
            ink.stamp(x, y);
    });
    ink.put(m_layer, m_pen.dark);
}

// The outline is walked clockwise from the top left corner, each dot once, so dotted runs go
// on around the corners.
void Painter::box(int x1, int y1, int x2, int y2)
{
    Ink ink(m_pen);
    const i64 l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2),
              b = std::max(y1, y2);
    auto edge = [&](i64 ax, i64 ay, i64 bx, i64 by, i64 done) {
        walkLine(ax, ay, bx, by, ink, [&](i64 x, i64 y, i64 step) {
            if (drawnStep(done + step, m_pen.dottedRun))
                ink.stamp(x, y);
        });
    };
    const i64 w = r - l + 1, h = b - t + 1;
    if (w == 1 || h == 1) {
        edge(l, t, r, b, 0);
    } else {
        edge(l, t, r, t, 0);
        edge(r, t + 1, r, b, w);
        edge(r - 1, b, l, b, w + h - 1);
        if (h > 2)
            edge(l, b - 1, l, t + 1, 2 * w + h - 2);
    }
    ink.put(m_layer, m_pen.dark);
}

void Painter::fillBox(int x1, int y1, int x2, int y2, Logic logic)
{
    const int l = std::max(std::min(x1, x2), 0), r = std::min(std::max(x1, x2), kScreenWidth - 1);
    const int t = std::max(std::min(y1, y2), 0), b = std::min(std::max(y1, y2), kScreenHeight - 1);
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x) {
            if (logic == Logic::Clear)
                m_layer.set(x, y, false);
            else
                m_layer.apply(x, y, m_pen.dark, logic);
        }
}

void Painter::circle(int x, int y, int r)
{
    if (r < 0)
        return;
    Ink ink(m_pen);
    const i64 cx = held(x), cy = held(y);
    ellipseDots(held(r), held(r), [&](i64 dx, i64 dy) { ink.stamp(cx + dx, cy + dy); });
    ink.put(m_layer, m_pen.dark);
}

void Painter::fillCircle(int x, int y, int r)
{
    if (r < 0)
        return;
    DotSpans spans;
    const i64 cx = held(x), cy = held(y);
    ellipseDots(held(r), held(r), [&](i64 dx, i64 dy) { fillAcross(spans, cx, cy, dx, dy); });
    spans.put(m_layer, m_pen.dark);
}

void Painter::ellipse(int x, int y, int rx, int ry)
{
    if (rx < 0 || ry < 0)
        return;
    Ink ink(m_pen);
    const i64 cx = held(x), cy = held(y);
    ellipseDots(held(rx), held(ry), [&](i64 dx, i64 dy) { ink.stamp(cx + dx, cy + dy); });
    ink.put(m_layer, m_pen.dark);
}

void Painter::fillEllipse(int x, int y, int rx, int ry)
{
    if (rx < 0 || ry < 0)
        return;
    DotSpans spans;
    const i64 cx = held(x), cy = held(y);
    ellipseDots(held(rx), held(ry), [&](i64 dx, i64 dy) { fillAcross(spans, cx, cy, dx, dy); });
    spans.put(m_layer, m_pen.dark);
}

// Only the dots near the screen are tested against the angles; the dots nearest the two end
// directions are looked for beside the ends' exact points, wherever they are.
void Painter::arc(int x, int y, int r, int startDegrees, int endDegrees)
{
    if (r < 0)
        return;
    Ink ink(m_pen);
    const i64 cx = held(x), cy = held(y), rr = held(r);
    const i64 start = mod360(startDegrees), sweep = mod360(i64(endDegrees) - startDegrees);
    const bool whole = sweep == 0 && startDegrees != endDegrees;
    struct End
    {
        i64 degrees, x, y;
        double gap = 1e9;
        i64 bestX = 0, bestY = 0;
    };
    std::vector<End> ends;
    for (const i64 d : {start, mod360(endDegrees)}) {
        const double a = double(d) * std::numbers::pi / 180.0;
        ends.push_back(
            {d, std::llround(double(rr) * std::cos(a)), std::llround(-double(rr) * std::sin(a))});
    }
    ellipseDots(rr, rr, [&](i64 dx, i64 dy) {
        for (End& e : ends) // the dot nearest an end's direction lies beside its exact point
            if (std::abs(dx - e.x) <= 2 && std::abs(dy - e.y) <= 2) {
                const double d = std::abs(angleOf(dx, dy) - double(e.degrees));
                if (std::min(d, 360.0 - d) < e.gap) {
                    e.gap = std::min(d, 360.0 - d);
                    e.bestX = dx;
                    e.bestY = dy;
                }
            }
        if (startDegrees == endDegrees || !ink.near(cx + dx, cy + dy))
            return;
        double from = angleOf(dx, dy) - double(start);
        from += from < 0 ? 360.0 : 0.0;
        if (whole || from <= double(sweep) + 1e-9 || from >= 360.0 - 1e-9)
            ink.stamp(cx + dx, cy + dy);
    });
    for (const End& e : ends)
        if (e.gap < 1e9)
            ink.stamp(cx + e.bestX, cy + e.bestY);
    ink.put(m_layer, m_pen.dark);
}

// A scan-line fill: each seed grows into the run of its row, and the runs of matching dots
// beside it above and below become seeds. The seeds live on a heap stack, never the call stack.
void Painter::floodFill(int x, int y)
{
    if (!Layer::onScreen(x, y))
        return;
    const bool target = m_layer.dot(x, y);
    if (target == m_pen.dark)
        return;
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (m_layer.dot(sx, sy) != target)
            continue;
        int l = sx, r = sx;
        while (l > 0 && m_layer.dot(l - 1, sy) == target)
            --l;
        while (r < kScreenWidth - 1 && m_layer.dot(r + 1, sy) == target)
            ++r;
        for (int i = l; i <= r; ++i)
            m_layer.set(i, sy, m_pen.dark);
        for (const int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= kScreenHeight)
                continue;
            bool inRun = false;
            for (int i = l; i <= r; ++i) {
                const bool match = m_layer.dot(i, ny) == target;
                if (match && !inRun)
                    seeds.push_back({i, ny});
                inRun = match;
            }
        }
    }
}

} // namespace velix::module
