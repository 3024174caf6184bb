// SPDX-License-Identifier: MIT
// The demonstrations: their scripts from numbers the test chooses (boundary draws, byte
// counts, the units they write), the real sequence's ranges and replay, and a run on the
// real window with the pause shortened.
#include "Hex.h"
#include "PanelFixture.h"
#include "demos/DemoScript.h"
#include "demos/Draw.h"
#include "protocol/Packet.h"

#include <QPushButton>
#include <QtTest>

using namespace velix::demos;
using velix::protocol::command;
using velix::protocol::CommandId;
using velix::protocol::decodeParams;

namespace {

// Yields the numbers it was given, over and over.
class ChosenNumbers final : public RandomSource
{
public:
    explicit ChosenNumbers(std::vector<float> numbers) : m_numbers(std::move(numbers)) {}
    float next() override { return m_numbers[m_next++ % m_numbers.size()]; }

private:
    std::vector<float> m_numbers;
    size_t m_next = 0;
};

QByteArray allUnits(const DemoScript& script)
{
    QByteArray wire = script.opening.join();
    for (const auto& cycle : script.cycles)
        wire += cycle.join();
    return wire;
}

} // namespace

class TestDemos : public QObject
{
    Q_OBJECT
private slots:
    void graphicFigures_data();
    void graphicFigures();
    void textCycles_data();
    void textCycles();
    void fontBoundaries();
    void positionTextAndHighByte();
    void realSequenceStaysInRange();
    void realSequenceReplays();
    void runOnWindow();
    void stopsAfterFigureUnderWay_data();
    void stopsAfterFigureUnderWay();
};

void TestDemos::graphicFigures_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<float>("r");
    QTest::addColumn<QByteArray>("packet");
    const int line = int(Figure::Line), box = int(Figure::Box), circle = int(Figure::Circle),
              ellipse = int(Figure::Ellipse);
    // 0.9995 and above give 1000: X 40, Y 40, radius 0, ellipse radii 40 and 0.
    QTest::newRow("line at 0.9995") << line << 0.9995f
                                    << hex("1b4c49"
                                           "2800280028002800");
    QTest::newRow("box at 0.9999") << box << 0.9999f
                                   << hex("1b4258"
                                          "2800280028002800");
    QTest::newRow("circle at 0.9995") << circle << 0.9995f
                                      << hex("1b4349"
                                             "280028000000");
    QTest::newRow("ellipse at 0.9995") << ellipse << 0.9995f
                                       << hex("1b454c"
                                              "2800280028000000");
    // Halves go to the even whole number.
    QTest::newRow("62.5 gives 62") << line << 0.0625f
                                   << hex("1b4c49"
                                          "3e003e003e003e00");
    QTest::newRow("187.5 gives 188") << line << 0.1875f
                                     << hex("1b4c49"
                                            "bc00bc00bc00bc00");
    QTest::newRow("0 gives 0") << ellipse << 0.0f
                               << hex("1b454c"
                                      "0000000000000000");
    QTest::newRow("X 300 high byte") << circle << 0.3f
                                     << hex("1b4349"
                                            "2c013c000000");
}

void TestDemos::graphicFigures()
{
    QFETCH(int, figure);
    QFETCH(float, r);
    QFETCH(QByteArray, packet);
    ChosenNumbers numbers({r});
    const DemoScript s = graphicDemo(Figure(figure), numbers);
    QCOMPARE(s.opening, QList<QByteArray>{hex("1b434c00")});
    QCOMPARE(int(s.cycles.size()), 201);
    for (const auto& cycle : s.cycles)
        QCOMPARE(cycle, QList<QByteArray>{packet});
    QCOMPARE(s.pauseInner, 300);
}

void TestDemos::textCycles_data()
{
    QTest::addColumn<int>("demo");
    QTest::addColumn<int>("cycles");
    QTest::addColumn<QList<int>>("unitSizes");
    QTest::newRow("demo 1") << 1 << 41 << QList<int>{5, 7, 5, 21};
    QTest::newRow("demo 2") << 2 << 41 << QList<int>{5, 7, 5, 22};
    QTest::newRow("demo 3") << 3 << 21 << QList<int>{5, 7, 3 + 8 + 1}; // " 123 150"
}

void TestDemos::textCycles()
{
    QFETCH(int, demo);
    QFETCH(int, cycles);
    QFETCH(QList<int>, unitSizes);
    ChosenNumbers numbers({0.123f, 0.123f, 0.150f, 0.7f});
    const DemoScript s = demo == 1   ? textDemo1(numbers)
                         : demo == 2 ? textDemo2(numbers)
                                     : textDemo3(numbers);
    QCOMPARE(s.opening, QList<QByteArray>{hex("1b434c00")});
    QCOMPARE(int(s.cycles.size()), cycles);
    QCOMPARE(s.pauseInner, 1000);
    for (const auto& cycle : s.cycles) {
        QList<int> sizes;
        for (const QByteArray& unit : cycle)
            sizes << int(unit.size());
        QCOMPARE(sizes, unitSizes);
        if (demo != 3)
            QCOMPARE(cycle[0], cycle[2]); // the same font unit before and after the position
    }
    const QByteArray text = s.cycles[0].last();
    QVERIFY(text.startsWith(hex("1b5052")) && text.endsWith(QByteArray(1, '\0')));
}

// The draws of a cycle come in the order font, Latin font, x, y.
void TestDemos::fontBoundaries()
{
    // nearest(r x 10) of 9 gives font 0, of 10 gives font 1; Latin font 10 mod 2 is 0.
    ChosenNumbers nine({0.9f, 0.98f, 0.05f, 0.1f});
    const DemoScript two = textDemo2(nine);
    QCOMPARE(two.cycles[0][0], hex("1b464f"
                                   "0000"));
    QCOMPARE(two.cycles[0][1], hex("1b474c"
                                   "32006400"));
    ChosenNumbers ten({0.98f, 0.11f, 0.05f, 0.1f});
    QCOMPARE(textDemo2(ten).cycles[0][0], hex("1b464f"
                                              "0101"));
    // Demo 1 draws no Latin font: its font unit always ends in 0.
    ChosenNumbers one({0.98f, 0.05f, 0.1f});
    const DemoScript first = textDemo1(one);
    QCOMPARE(first.cycles[0][0], hex("1b464f"
                                     "0100"));
    QCOMPARE(first.cycles[0][3],
             hex("1b5052") +
                 QByteArray::fromHex("be c6 b8 a7 b4 d9 bf ee 20 bf ec b8 ae b3 aa b6 f3") +
                 hex("00"));
}

void TestDemos::positionTextAndHighByte()
{
    ChosenNumbers numbers({0.007f, 0.0f});
    const DemoScript s = textDemo3(numbers);
    QCOMPARE(s.cycles[0][0], hex("1b464f"
                                 "0200"));
    QCOMPARE(s.cycles[0][1], hex("1b474c"
                                 "07000000"));
    QCOMPARE(s.cycles[0][2], hex("1b5052"
                                 "20372030"
                                 "00"));
    // An X of 256 to 279 carries 01 as its high byte.
    ChosenNumbers wide({0.26f, 0.199f});
    QCOMPARE(textDemo3(wide).cycles[0][1], hex("1b474c"
                                               "0401"
                                               "c700"));
}

void TestDemos::realSequenceStaysInRange()
{
    RandomSequence random;
    const struct
    {
        Figure figure;
        CommandId id;
        std::vector<int> moduli;
    } figures[] = {{Figure::Line, CommandId::Line, {320, 240, 320, 240}},
                   {Figure::Box, CommandId::Box, {320, 240, 320, 240}},
                   {Figure::Circle, CommandId::Circle, {320, 240, 100}},
                   {Figure::Ellipse, CommandId::Ellipse, {320, 240, 120, 50}}};
    for (int run = 0; run < 10; ++run) {
        for (const auto& f : figures) {
            std::vector<int> highest(f.moduli.size(), 0);
            for (const auto& cycle : graphicDemo(f.figure, random).cycles) {
                const auto values = decodeParams(command(f.id), cycle[0]);
                for (size_t i = 0; i < values.size(); ++i) {
                    QVERIFY(values[i] >= 0 && values[i] < f.moduli[i]);
                    highest[i] = std::max(highest[i], values[i]);
                }
            }
            // 201 draws come near the top of every range.
            for (size_t i = 0; i < highest.size(); ++i)
                QVERIFY(highest[i] >= f.moduli[i] * 8 / 10);
        }
        for (const auto& cycle : textDemo2(random).cycles) {
            const auto font = decodeParams(command(CommandId::Font), cycle[0]);
            const auto at = decodeParams(command(CommandId::TextPlace), cycle[1]);
            QVERIFY(font[0] <= 8 && font[1] <= 1 && at[0] < 280 && at[1] < 200);
        }
    }
}

void TestDemos::realSequenceReplays()
{
    RandomSequence first;
    const QByteArray run1 = allUnits(graphicDemo(Figure::Line, first));
    const QByteArray run2 = allUnits(graphicDemo(Figure::Line, first));
    QVERIFY(run1 != run2);
    RandomSequence fresh;
    QCOMPARE(allUnits(graphicDemo(Figure::Line, fresh)), run1);
    // Every value of r x 1000 is reachable: the sequence has 24 bits.
    RandomSequence random;
    for (int i = 0; i < 1000; ++i) {
        const float r = random.next();
        QVERIFY(r >= 0.0f && r < 1.0f);
        QCOMPARE(r * float(1 << 24), std::floor(r * float(1 << 24)));
    }
}

// On the window: the run writes its 202 units back to back with the pauses between, and
// the window takes no other input until it ends.
void TestDemos::runOnWindow()
{
    PanelFixture f;
    f.window.pauseCount().setCount(0);
    const QByteArray first = f.click("Command42");
    QCOMPARE(first.left(4), hex("1b434c00"));
    QVERIFY(f.link.isBusy());
    QTRY_VERIFY(!f.link.isBusy());
    QCOMPARE(f.fake->writes.size(), 202);
    for (int i = 1; i < 202; ++i)
        QCOMPARE(f.fake->writes[i].left(3), hex("1b4c49"));

    QCOMPARE(f.click("Command41").left(4), hex("1b434c00"));
    QTRY_VERIFY(!f.link.isBusy());
    QCOMPARE(f.fake->writes.size(), 1 + 21 * 3);
}

void TestDemos::stopsAfterFigureUnderWay_data()
{
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("Esc") << true;
    QTest::newRow("a click on its own button") << false;
}

// A stop ends the run between two figures; another demonstration's button does nothing
// while one runs, and the buttons start nothing while another exchange holds the line.
void TestDemos::stopsAfterFigureUnderWay()
{
    QFETCH(bool, byEsc);
    PanelFixture f;
    f.click("Command43");
    QVERIFY(f.link.isBusy());
    QTRY_VERIFY(f.fake->writes.size() >= 4);
    auto* other = f.find<QPushButton>("Command42");
    QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
    for (qsizetype i = 1; i < f.fake->writes.size(); ++i)
        QCOMPARE(f.fake->writes[i].left(3), hex("1b4258")); // boxes only
    if (byEsc) {
        // Wherever the focus lies: here on a field, which the exchange keeps from typing.
        auto* field = f.find<QLineEdit>("Text20");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Escape);
    } else {
        auto* own = f.find<QPushButton>("Command43");
        QTest::mouseClick(own, Qt::LeftButton, {}, own->rect().center());
    }
    QVERIFY(!f.link.isBusy());
    const qsizetype written = f.fake->writes.size();
    QVERIFY(written < 202);

    // Another exchange holds the line: a demonstration button stays usable but starts none.
    f.link.beginExchange();
    QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
    f.link.endExchange();
    QCOMPARE(f.fake->writes.size(), written);
}

QTEST_MAIN(TestDemos)
#include "test_demos.moc"
