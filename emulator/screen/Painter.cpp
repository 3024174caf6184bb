#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velix::emulator {

namespace {

using i64 = long long;
using i128 = __int128;

// Curves are walked dot by dot, so their centres and radii are held to a range far beyond what
// the module can be sent (16 bits) but small enough that any figure is drawn in milliseconds.
constexpr i64 kFar = i64(1) << 20;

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

// Every dot of a circle of radius r about the origin: the midpoint algorithm over one eighth,
// mirrored eight ways.
template <class Visit> void circleDots(i64 r, Visit visit)
{
    for (i64 x = 0, y = r, d = 1 - r; x <= y; ++x) {
        for (const auto& [u, v] : {std::pair{x, y}, std::pair{y, x}})
            for (const i64 su : {-1, 1})
                for (const i64 sv : {-1, 1})
                    visit(su * u, sv * v);
        if (d < 0) {
            d += 2 * x + 3;
        } else {
            d += 2 * (x - y) + 5;
            --y;
        }
    }
}

// Every dot of an ellipse about the origin (both radii at least 1): the midpoint algorithm
// over a quarter, the sign of the decision worked out exactly at every step, mirrored four ways.
template <class Visit> void ellipseDots(i64 rx, i64 ry, Visit visit)
{
    const i128 a2 = i128(rx) * rx, b2 = i128(ry) * ry;
    auto mirrored = [&](i64 x, i64 y) {
        for (const i64 sx : {-1, 1})
            for (const i64 sy : {-1, 1})
                visit(sx * x, sy * y);
    };
    i64 x = 0, y = ry;
    while (b2 * x < a2 * y) { // where the curve is flatter than 45 degrees
        mirrored(x, y);
        const i128 mid = 4 * b2 * (x + 1) * (x + 1) + a2 * (2 * y - 1) * (2 * y - 1) - 4 * a2 * b2;
        ++x;
        if (mid >= 0)
            --y;
    }
    while (y >= 0) {
        mirrored(x, y);
        const i128 mid = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
        --y;
        if (mid <= 0)
            ++x;
    }
}

// The widest dot of each screen row among a figure's dots about (cx, cy): the filled figure.
struct RowReach
{
    std::vector<i64> reach = std::vector<i64>(kScreenHeight, -1);
    void add(i64 cy, i64 dx, i64 dy)
    {
        const i64 y = cy + dy;
        if (y >= 0 && y < kScreenHeight)
            reach[size_t(y)] = std::max(reach[size_t(y)], std::abs(dx));
    }
    void fill(Layer& layer, i64 cx, bool dark) const
    {
        DotSpans spans;
        for (int y = 0; y < kScreenHeight; ++y)
            if (reach[size_t(y)] >= 0)
                spans.add(y, cx - reach[size_t(y)], cx + reach[size_t(y)]);
        spans.put(layer, dark);
    }
};

} // namespace

namespace {

double angleOf(i64 dx, i64 dy) // degrees from 0 to 360, counter-clockwise as seen on the screen
{
    if (dy == 0)
        return dx >= 0 ? 0.0 : 180.0;
    if (dx == 0)
        return dy < 0 ? 90.0 : 270.0;
    const double a = std::atan2(double(-dy), double(dx)) * 180.0 / M_PI;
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

// The box's dots have the pen's colour: with a dark pen Or darkens the box, And leaves it as it
// is, Xor flips it; with a clear pen And clears it and Or and Xor change nothing. Clear lightens
// the box whatever the colour. Nothing outside the box changes.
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

// Curves are drawn solid whatever the line style; filled figures ignore the pen's thickness.
void Painter::circle(int x, int y, int r)
{
    if (r < 0)
        return;
    Ink ink(m_pen);
    const i64 cx = held(x), cy = held(y);
    circleDots(held(r), [&](i64 dx, i64 dy) { ink.stamp(cx + dx, cy + dy); });
    ink.put(m_layer, m_pen.dark);
}

void Painter::fillCircle(int x, int y, int r)
{
    if (r < 0)
        return;
    RowReach rows;
    const i64 cy = held(y);
    circleDots(held(r), [&](i64 dx, i64 dy) { rows.add(cy, dx, dy); });
    rows.fill(m_layer, held(x), m_pen.dark);
}

// A radius of 0 makes the ellipse the line between its ends along the other axis.
void Painter::ellipse(int x, int y, int rx, int ry)
{
    if (rx < 0 || ry < 0)
        return;
    Ink ink(m_pen);
    const i64 cx = held(x), cy = held(y), a = held(rx), b = held(ry);
    if (a == 0 || b == 0)
        walkLine(cx - a, cy - b, cx + a, cy + b, ink, [&](i64 u, i64 v, i64) { ink.stamp(u, v); });
    else
        ellipseDots(a, b, [&](i64 dx, i64 dy) { ink.stamp(cx + dx, cy + dy); });
    ink.put(m_layer, m_pen.dark);
}

void Painter::fillEllipse(int x, int y, int rx, int ry)
{
    if (rx < 0 || ry < 0)
        return;
    RowReach rows;
    const i64 cy = held(y), a = held(rx), b = held(ry);
    if (a == 0 || b == 0) {
        for (i64 row = 0; row < kScreenHeight; ++row)
            if (std::abs(row - cy) <= b)
                rows.add(cy, a, row - cy);
    } else {
        ellipseDots(a, b, [&](i64 dx, i64 dy) { rows.add(cy, dx, dy); });
    }
    rows.fill(m_layer, held(x), m_pen.dark);
}

// The arc holds the circle's dots whose direction lies from start to end counter-clockwise, and
// always the dots nearest the start and end directions. Equal start and end draw that one dot;
// ends a whole number of turns apart (0 and 360) draw the whole circle.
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
        const double a = double(d) * M_PI / 180.0;
        ends.push_back(
            {d, std::llround(double(rr) * std::cos(a)), std::llround(-double(rr) * std::sin(a))});
    }
    circleDots(rr, [&](i64 dx, i64 dy) {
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

} // namespace velix::emulator
