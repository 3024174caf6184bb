// SPDX-License-Identifier: MIT
// Figures drawn into one-bit layers, dot for dot: paths, pens, logic, symmetric curves,
// fills, and clipping far off the screen.

#include "module/ImageRecords.h"
#include "module/Layer.h"
#include "module/Painter.h"

#include "ScreenDots.h"

#include <QtTest>

#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <set>

using namespace velix::module;
using namespace screen_dots;

Q_DECLARE_METATYPE(Logic)

class TestScreenDrawing : public QObject
{
    Q_OBJECT

private slots:
    void linePath_data();
    void linePath();
    void lineFarOffScreenKeepsItsSlope();
    void dottedRuns();
    void penDots_data();
    void penDots();
    void boxOutline();
    void fillBoxLogic_data();
    void fillBoxLogic();
    void circleAndFilledCircle();
    void ellipseAndFilledEllipse();
    void arcs();
    void floodFill();
    void farCoordinates();
};

void TestScreenDrawing::linePath_data()
{
    QTest::addColumn<QLine>("line");
    QTest::newRow("one dot") << QLine(5, 5, 5, 5);
    QTest::newRow("horizontal") << QLine(3, 7, 40, 7);
    QTest::newRow("vertical up") << QLine(9, 200, 9, 100);
    QTest::newRow("diagonal") << QLine(0, 0, 50, 50);
    QTest::newRow("shallow") << QLine(10, 10, 97, 31);
    QTest::newRow("steep backwards") << QLine(300, 230, 281, 12);
    QTest::newRow("tie halves") << QLine(0, 100, 4, 102);
}

// Both ends, one dot per step along the longer axis (so no doubled corners), every step 8-
// connected to the next, and the same dots drawn from either end.
void TestScreenDrawing::linePath()
{
    QFETCH(QLine, line);
    const Dots dots =
        drawn([&](Painter& p) { p.line(line.x1(), line.y1(), line.x2(), line.y2()); });
    const Dots back =
        drawn([&](Painter& p) { p.line(line.x2(), line.y2(), line.x1(), line.y1()); });
    QCOMPARE(dots, back);
    QVERIFY(dots.count({line.x1(), line.y1()}) && dots.count({line.x2(), line.y2()}));
    const bool steep = std::abs(line.dy()) > std::abs(line.dx());
    QCOMPARE(int(dots.size()), std::max(std::abs(line.dx()), std::abs(line.dy())) + 1);
    std::map<int, int> byMajor;
    for (const auto& [x, y] : dots)
        byMajor[steep ? y : x] = steep ? x : y;
    QCOMPARE(byMajor.size(), dots.size());
    for (auto it = byMajor.begin(); std::next(it) != byMajor.end(); ++it) {
        QCOMPARE(std::next(it)->first, it->first + 1);
        QVERIFY(std::abs(std::next(it)->second - it->second) <= 1);
    }
}

// Only the part on the screen is walked, yet each dot lies where the whole line puts it.
void TestScreenDrawing::lineFarOffScreenKeepsItsSlope()
{
    const QList<QLine> lines = {QLine(-30000, -14930, 65535, 32838), QLine(65535, 0, 0, 239),
                                QLine(100, -65535, 200, 65535), QLine(0, 0, 65535, 65535)};
    for (const QLine& l : lines) {
        const Dots dots = drawn([&](Painter& p) { p.line(l.x1(), l.y1(), l.x2(), l.y2()); });
        QVERIFY(!dots.empty());
        const bool steep = std::abs(l.dy()) > std::abs(l.dx());
        std::set<int> majors;
        for (const auto& [x, y] : dots) {
            const double major = steep ? y : x, minor = steep ? x : y;
            const double a1 = steep ? l.y1() : l.x1(), b1 = steep ? l.x1() : l.y1();
            const double slope = steep ? double(l.dx()) / l.dy() : double(l.dy()) / l.dx();
            QVERIFY(std::abs(minor - (b1 + (major - a1) * slope)) <= 0.5 + 1e-9);
            majors.insert(int(major));
        }
        QCOMPARE(majors.size(), dots.size());
        QCOMPARE(*majors.rbegin() - *majors.begin() + 1, int(majors.size()));
    }
    const Dots diagonal = drawn([](Painter& p) { p.line(0, 0, 65535, 65535); });
    QCOMPARE(int(diagonal.size()), kScreenHeight);
    QVERIFY(diagonal.count({239, 239}));
}

// Runs of n dots drawn and n skipped, counted from the first end given.
void TestScreenDrawing::dottedRuns()
{
    Pen pen;
    pen.dottedRun = 3;
    const Dots forward = drawn(pen, [](Painter& p) { p.line(10, 5, 30, 5); });
    const Dots backward = drawn(pen, [](Painter& p) { p.line(30, 5, 10, 5); });
    Dots wantForward, wantBackward;
    for (int i = 0; i <= 20; ++i)
        if ((i / 3) % 2 == 0) {
            wantForward.insert({10 + i, 5});
            wantBackward.insert({30 - i, 5});
        }
    QCOMPARE(forward, wantForward);
    QCOMPARE(backward, wantBackward);
    pen.dottedRun = 0;
    QCOMPARE(int(drawn(pen, [](Painter& p) { p.line(10, 5, 30, 5); }).size()), 21);
}

void TestScreenDrawing::penDots_data()
{
    QTest::addColumn<int>("thickness");
    QTest::addColumn<bool>("round");
    QTest::addColumn<int>("count");
    QTest::addColumn<QRect>("extent");
    QTest::newRow("0 is one dot") << 0 << false << 1 << QRect(50, 50, 1, 1);
    QTest::newRow("round 1") << 1 << true << 1 << QRect(50, 50, 1, 1);
    QTest::newRow("square 3") << 3 << false << 9 << QRect(49, 49, 3, 3);
    QTest::newRow("square 4") << 4 << false << 16 << QRect(49, 49, 4, 4);
    QTest::newRow("round 4") << 4 << true << 12 << QRect(49, 49, 4, 4);
    QTest::newRow("round 5") << 5 << true << 21 << QRect(48, 48, 5, 5);
    QTest::newRow("round 9") << 9 << true << 69 << QRect(46, 46, 9, 9);
}

void TestScreenDrawing::penDots()
{
    QFETCH(int, thickness);
    QFETCH(bool, round);
    QFETCH(int, count);
    QFETCH(QRect, extent);
    Pen pen;
    pen.thickness = thickness;
    pen.round = round;
    const Dots dot = drawn(pen, [](Painter& p) { p.dot(50, 50); });
    QCOMPARE(int(dot.size()), count);
    QRect box;
    for (const auto& [x, y] : dot) {
        box |= QRect(x, y, 1, 1);
        // The dot is the same turned a quarter about its centre (in halves of a dot).
        const int cx2 = 2 * extent.left() + extent.width() - 1;
        const int cy2 = 2 * extent.top() + extent.height() - 1;
        const int ux = (cx2 - (2 * y - cy2)) / 2, uy = (cy2 + (2 * x - cx2)) / 2;
        QVERIFY(dot.count({ux, uy}));
    }
    QCOMPARE(box, extent);
    // A thick line is the dot pressed along the path: a band as wide as the pen.
    const Dots line = drawn(pen, [](Painter& p) { p.line(60, 50, 90, 50); });
    QCOMPARE(int(line.size()), 30 * extent.height() + count);
}

void TestScreenDrawing::boxOutline()
{
    const Dots dots = drawn([](Painter& p) { p.box(40, 30, 10, 5); });
    Dots want;
    for (int x = 10; x <= 40; ++x)
        want.insert({x, 5}), want.insert({x, 30});
    for (int y = 5; y <= 30; ++y)
        want.insert({10, y}), want.insert({40, y});
    QCOMPARE(dots, want);
    QCOMPARE(drawn([](Painter& p) { p.box(7, 9, 7, 9); }), Dots({{7, 9}}));
}

void TestScreenDrawing::fillBoxLogic_data()
{
    QTest::addColumn<Logic>("logic");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<Becomes>("becomes");
    QTest::newRow("or dark") << Logic::Or << true << qMakePair(true, true);
    QTest::newRow("and dark") << Logic::And << true << qMakePair(false, true);
    QTest::newRow("xor dark") << Logic::Xor << true << qMakePair(true, false);
    QTest::newRow("clear dark") << Logic::Clear << true << qMakePair(false, false);
    QTest::newRow("or clear") << Logic::Or << false << qMakePair(false, true);
    QTest::newRow("and clear") << Logic::And << false << qMakePair(false, false);
    QTest::newRow("xor clear") << Logic::Xor << false << qMakePair(false, true);
    QTest::newRow("clear clear") << Logic::Clear << false << qMakePair(false, false);
}

void TestScreenDrawing::fillBoxLogic()
{
    QFETCH(Logic, logic);
    QFETCH(bool, dark);
    QFETCH(Becomes, becomes);
    Layer layer = halfDark();
    Pen pen;
    pen.dark = dark;
    Painter(layer, pen).fillBox(169, 109, 150, 100, logic);
    const Layer before = halfDark();
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool inside = x >= 150 && x <= 169 && y >= 100 && y <= 109;
            const bool was = before.dot(x, y);
            QCOMPARE(layer.dot(x, y), inside ? (was ? becomes.second : becomes.first) : was);
        }
}

// Symmetric eight ways, reaching exactly r each way, without gaps; the filled circle holds
// the outline and is one run per row.
void TestScreenDrawing::circleAndFilledCircle()
{
    const int cx = 160, cy = 120;
    for (const int r : {0, 1, 2, 5, 10, 37, 100, 119}) {
        const Dots dots = drawn([&](Painter& p) { p.circle(cx, cy, r); });
        const Dots filled = drawn([&](Painter& p) { p.fillCircle(cx, cy, r); });
        for (const auto& [x, y] : dots) {
            const int u = x - cx, v = y - cy;
            for (const Dot& m : {Dot{-u, v}, Dot{u, -v}, Dot{v, u}, Dot{-v, -u}})
                QVERIFY(dots.count({cx + m.first, cy + m.second}));
            QVERIFY(std::max(std::abs(u), std::abs(v)) <= r && filled.count({x, y}));
        }
        for (const Dot& end : {Dot{cx + r, cy}, Dot{cx - r, cy}, Dot{cx, cy - r}, Dot{cx, cy + r}})
            QVERIFY(dots.count(end));
        checkConnected(dots);
        std::map<int, int> perRow; // each row of the filled circle is one run through cx
        for (const auto& [x, y] : filled)
            ++perRow[y];
        QCOMPARE(int(perRow.size()), 2 * r + 1);
        for (const auto& [y, count] : perRow) {
            int left = cx, right = cx;
            while (filled.count({left - 1, y}))
                --left;
            while (filled.count({right + 1, y}))
                ++right;
            QCOMPARE(right - left + 1, count);
        }
    }
}

void TestScreenDrawing::ellipseAndFilledEllipse()
{
    const int cx = 160, cy = 120;
    // Round, flat, narrow and very flat (where the tips are runs along the axis).
    const QList<QPoint> radii = {{1, 1},     {10, 3}, {3, 10}, {50, 20}, {7, 60},
                                 {159, 119}, {1, 40}, {22, 1}, {150, 2}};
    for (const QPoint& rr : radii) {
        const int rx = rr.x(), ry = rr.y();
        const Dots dots = drawn([&](Painter& p) { p.ellipse(cx, cy, rx, ry); });
        const Dots filled = drawn([&](Painter& p) { p.fillEllipse(cx, cy, rx, ry); });
        QRect box;
        for (const auto& [x, y] : dots) {
            box |= QRect(x, y, 1, 1);
            QVERIFY(dots.count({2 * cx - x, y}) && dots.count({x, 2 * cy - y}));
            QVERIFY(filled.count({x, y}));
        }
        QCOMPARE(box, QRect(cx - rx, cy - ry, 2 * rx + 1, 2 * ry + 1));
        for (const Dot& end : {Dot{cx + rx, cy}, Dot{cx, cy - ry}})
            QVERIFY(dots.count(end));
        checkConnected(dots);
        // Every dot lies on the curve: of its own centre and its neighbours', some are within
        // the ellipse and some are not.
        for (const auto& [x, y] : dots) {
            int within = 0;
            for (int v = -1; v <= 1; ++v)
                for (int u = -1; u <= 1; ++u) {
                    const double ex = double(x + u - cx) / rx, ey = double(y + v - cy) / ry;
                    within += ex * ex + ey * ey <= 1.0 + 1e-12 ? 1 : 0;
                }
            QVERIFY2(within > 0 && within < 9, qPrintable(QString("%1,%2").arg(x).arg(y)));
        }
    }
    // Very flat: the rows above and below reach as far as the curve is nearer them than the
    // axis (|x| <= 19, where it stands 0.504 high), and the tips run along the axis to 22.
    Dots flat;
    for (int x = -19; x <= 19; ++x)
        flat.insert({160 + x, 119}), flat.insert({160 + x, 121});
    for (const int x : {20, 21, 22})
        flat.insert({160 + x, 120}), flat.insert({160 - x, 120});
    QCOMPARE(drawn([](Painter& p) { p.ellipse(160, 120, 22, 1); }), flat);
    // A radius of 0 leaves the line along the other axis.
    const Dots upright = drawn([](Painter& p) { p.ellipse(50, 50, 0, 4); });
    QCOMPARE(upright, Dots({{50, 46},
                            {50, 47},
                            {50, 48},
                            {50, 49},
                            {50, 50},
                            {50, 51},
                            {50, 52},
                            {50, 53},
                            {50, 54}}));
    QCOMPARE(drawn([](Painter& p) { p.fillEllipse(50, 50, 0, 4); }), upright);
    QCOMPARE(int(drawn([](Painter& p) { p.ellipse(50, 50, 3, 0); }).size()), 7);
}

void TestScreenDrawing::arcs()
{
    const int cx = 100, cy = 100, r = 20;
    const Dots circle = drawn([&](Painter& p) { p.circle(cx, cy, r); });
    auto arc = [&](int from, int to) {
        return drawn([&](Painter& p) { p.arc(cx, cy, r, from, to); });
    };
    // Counter-clockwise on the screen: 0 to 90 runs from the right to the top.
    const Dots quarter = arc(0, 90);
    Dots want;
    for (const auto& [x, y] : circle)
        if (x >= cx && y <= cy)
            want.insert({x, y});
    QCOMPARE(quarter, want);
    // 90 to 0 wraps past 360: the other three quarters, sharing the two ends.
    Dots rest = arc(90, 0);
    for (const Dot& d : quarter)
        rest.insert(d);
    QCOMPARE(rest, circle);
    QCOMPARE(int(arc(90, 0).size()) + int(quarter.size()), int(circle.size()) + 2);
    QCOMPARE(arc(0, 360), circle);
    QCOMPARE(arc(450, 90), circle);
    QCOMPARE(arc(270, 270), Dots({{cx, cy + r}}));
    QCOMPARE(arc(45, 45).size(), size_t(1));
    const Dots across = arc(350, 10); // wraps past 0
    QVERIFY(across.count({cx + r, cy}));
    for (const auto& [x, y] : across)
        QVERIFY(x > cx + r / 2 && circle.count({x, y}));
}

void TestScreenDrawing::floodFill()
{
    Layer layer;
    Pen pen;
    Painter painter(layer, pen);
    painter.box(10, 10, 30, 20);
    painter.line(200, 0, 319, 119); // an 8-connected wall: a 4-connected fill does not pass it
    painter.floodFill(15, 15);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool inBox = x >= 10 && x <= 30 && y >= 10 && y <= 20;
            const bool onWall = x >= 200 && x - 200 == y;
            QCOMPARE(layer.dot(x, y), inBox || onWall);
        }
    // Outside the box the fill reaches the screen's edges but not past the wall.
    painter.floodFill(0, 239);
    QVERIFY(layer.dot(0, 0) && layer.dot(319, 239) && layer.dot(199, 0));
    QVERIFY(!layer.dot(201, 0) && !layer.dot(319, 118));
    // Nothing changes when the start dot already has the pen's colour.
    const Layer before = layer;
    painter.floodFill(5, 5);
    QVERIFY(layer == before);
    // Every dark dot now touches the rest, so a clear pen started on one clears them all.
    pen.dark = false;
    Painter(layer, pen).floodFill(0, 0);
    QCOMPARE(int(darkDots(layer).size()), 0);
    painter.floodFill(65535, 0); // off the screen: nothing
    QCOMPARE(int(darkDots(layer).size()), 0);
}

// Far coordinates: only on-screen dots, nothing written outside the layer (ASan).
void TestScreenDrawing::farCoordinates()
{
    Pen thick;
    thick.thickness = 9;
    thick.round = true;
    QVERIFY(drawn(thick, [](Painter& p) { p.line(-30000, 100, 65535, 140); }).size() > 300);
    QVERIFY(drawn([](Painter& p) { p.box(-100, -100, 65535, 65535); }).empty());
    Dots corner;
    for (int i = 10; i < kScreenWidth; ++i)
        corner.insert({i, 10});
    for (int i = 10; i < kScreenHeight; ++i)
        corner.insert({10, i});
    QCOMPARE(drawn([](Painter& p) { p.box(10, 10, 65535, 65535); }), corner);
    const int all = kScreenWidth * kScreenHeight;
    QCOMPARE(int(drawn([](Painter& p) { p.fillBox(-5, -5, 65535, 65535, Logic::Or); }).size()),
             all);
    QCOMPARE(int(drawn([](Painter& p) { p.fillCircle(160, 120, 32767); }).size()), all);
    QCOMPARE(int(drawn([](Painter& p) { p.fillEllipse(160, 120, 65535, 65535); }).size()), all);
    QVERIFY(drawn([](Painter& p) { p.circle(160, 120, 32767); }).empty());
    // The leftmost part of a huge circle lies on the screen, one dot a row near its end.
    const Dots edge = drawn([](Painter& p) { p.circle(32767 + 160, 120, 32767); });
    QVERIFY(edge.count({160, 120}));
    for (const auto& [x, y] : edge)
        QVERIFY(x >= 160 && x <= 161);
    for (const auto& draw : std::vector<std::function<void(Painter&)>>{
             [](Painter& p) { p.ellipse(65535, 65535, 65535, 65535); },
             [](Painter& p) { p.arc(65535, 120, 65535, 90, 270); },
             [](Painter& p) { p.fillEllipse(-65535, 120, 65535, 1); },
             [](Painter& p) { p.dot(65535, 65535); }})
        drawn(thick, draw);
}

QTEST_GUILESS_MAIN(TestScreenDrawing)
#include "test_screen_drawing.moc"
