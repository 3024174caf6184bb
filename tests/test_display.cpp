// SPDX-License-Identifier: MIT
// The virtual module's screen fed the very bytes the panel sends: decoded, acted on, and
// composed as the window and the snapshot show it.
#include "BmpFixture.h"
#include "Hex.h"
#include "PtyWindow.h"
#include "WhyNot.h"
#include "emulator/PtyHost.h"
#include "module/FontCell.h"
#include "module/ModuleCore.h"
#include "protocol/Decoder.h"
#include "protocol/Packet.h"

#include "protocol/DownloadWords.h"

#include <QtTest>

using namespace velix::emulator;
using namespace velix::module;
using namespace velix::protocol;
using velix::protocol::buildPacket;
using velix::protocol::command;

namespace {

// A module that takes bytes as the line brings them.
struct Module
{
    ModuleCore core;
    Decoder decoder;

    void send(const QByteArray& bytes)
    {
        for (const DecodedItem& item : decoder.feed(bytes, 0))
            core.react(item, decoder.pendingBytes());
    }
    bool dark(int x, int y) const
    {
        return core.display().compose(true).pixelColor(x, y).value() == 0;
    }
    int darkDots() const
    {
        const QImage screen = core.display().compose(true);
        int n = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                n += screen.pixelColor(x, y).value() == 0 ? 1 : 0;
        return n;
    }
};

// The image file of one picture, as the converter writes it, in 256-byte blocks.
QByteArray downloadOf(const QByteArray& bmpFile)
{
    const QByteArray pixels = bmpFile.mid(62);
    const int total = 8 + int(pixels.size());
    const QByteArray file = le32(quint32(total / 2)) + bmpFile.mid(18, 2) + bmpFile.mid(22, 2) +
                            pixels + hex("ffffffff");
    const int blocks = (int(file.size()) + 255) / 256;
    return velix::protocol::kDownloadRequest.toByteArray() + QByteArray(1, char(blocks)) +
           QByteArray(1, 0) + "ErasE" + blocksOf(file, blocks);
}

// What a command is seen to do on a module that has a stored picture, a box on its graphic
// layer and that box's rectangle on its stack.
enum class Effect {
    Draws,   // some dot of the screen changes
    Sets,    // something the module keeps changes (see keptState)
    Answers, // the module answers as many bytes as the row says
};

// One command through the model, with values inside its parameters' ranges. Every command of
// the table needs its row here (checked by everyCommandWalked).
struct WalkRow
{
    CommandId id;
    std::vector<int> values;
    Effect effect;
};

const WalkRow kWalk[] = {
    {CommandId::ClearScreen, {0}, Effect::Draws},
    {CommandId::Brightness, {500}, Effect::Sets},
    {CommandId::Backlight, {0}, Effect::Sets},
    {CommandId::LayersShown, {1, 0, 1}, Effect::Draws},
    {CommandId::GraphicLayer, {3}, Effect::Sets},
    {CommandId::Overlay, {1}, Effect::Draws},
    {CommandId::WriteMode, {0}, Effect::Sets},
    {CommandId::FreeSpace, {}, Effect::Answers},
    {CommandId::BaudRate, {5}, Effect::Sets},
    {CommandId::Font, {3, 0}, Effect::Sets},
    {CommandId::FontStyle, {1, 1, 1}, Effect::Sets},
    {CommandId::Spacing, {-2, 3}, Effect::Sets},
    {CommandId::CursorPlace, {5, 6}, Effect::Sets},
    {CommandId::CursorMode, {1}, Effect::Sets},
    {CommandId::CursorShown, {1}, Effect::Sets},
    {CommandId::TextPlace, {100, 150}, Effect::Sets},
    {CommandId::TextOver, {}, Effect::Draws},
    {CommandId::TextDirect, {}, Effect::Draws},
    {CommandId::Identify, {}, Effect::Answers},
    {CommandId::Colour, {0}, Effect::Sets},
    {CommandId::LineThickness, {3, 1}, Effect::Sets},
    {CommandId::LineStyle, {4}, Effect::Sets},
    {CommandId::Point, {200, 200}, Effect::Draws},
    {CommandId::Paint, {200, 200}, Effect::Draws},
    {CommandId::Line, {100, 100, 200, 150}, Effect::Draws},
    {CommandId::LineTo, {250, 200}, Effect::Draws},
    {CommandId::Circle, {200, 150, 30}, Effect::Draws},
    {CommandId::FilledCircle, {200, 150, 30}, Effect::Draws},
    {CommandId::Ellipse, {200, 150, 40, 20}, Effect::Draws},
    {CommandId::FilledEllipse, {200, 150, 40, 20}, Effect::Draws},
    {CommandId::Box, {100, 100, 200, 150}, Effect::Draws},
    {CommandId::FilledBox, {100, 100, 200, 150, 0}, Effect::Draws},
    {CommandId::Arc, {200, 150, 30, 0, 90}, Effect::Draws},
    {CommandId::LogicalPush, {0, 0, 10, 10, 2}, Effect::Sets},
    {CommandId::LogicalPop, {100, 150, 2, 0}, Effect::Draws},
    {CommandId::LogicalPaste, {100, 150, 2, 0}, Effect::Draws},
    {CommandId::FastPush, {0, 0, 1, 10, 2}, Effect::Sets},
    {CommandId::FastPop, {20, 150, 2}, Effect::Draws},
    {CommandId::FastPaste, {20, 150, 2}, Effect::Draws},
    {CommandId::ShowBmp, {150, 150, 0, 2}, Effect::Draws},
    {CommandId::LoadBmp, {150, 150, 2}, Effect::Draws},
};

// Everything the model keeps that a command may set, as one comparable text.
QString keptState(const ModuleCore& core)
{
    const velix::module::Display& d = core.display();
    const Pen& pen = d.pen();
    const TextStyle& t = d.textStyle();
    const TextLayer& text = d.textLayer();
    QStringList parts;
    for (int value : {d.brightness(),
                      int(d.backlight()),
                      d.graphicLayer(),
                      d.writeMode(),
                      d.position().x(),
                      d.position().y(),
                      int(pen.dark),
                      pen.thickness,
                      int(pen.round),
                      pen.dottedRun,
                      t.font,
                      int(t.proportional),
                      t.bold,
                      int(t.reverse),
                      int(t.underline),
                      t.spacingX,
                      t.spacingY,
                      text.cursor().x(),
                      text.cursor().y(),
                      int(text.cursorVisible()),
                      int(text.cursorShape()),
                      d.stackedRectangles(),
                      core.baudRate()})
        parts << QString::number(value);
    return parts.join(u' ');
}

// The command's packet with its text or BMP file when it has one.
QByteArray walkPacket(const CommandSpec& spec, const std::vector<int>& values)
{
    switch (spec.tail) {
    case Tail::None:
        return buildPacket(spec, values);
    case Tail::ZeroTerminatedText:
        return startPacket(spec) + "AB" + QByteArray(1, '\0');
    case Tail::BmpFile:
        return buildPacket(spec, values) + bmp(32, 16);
    }
    return {};
}

} // namespace

class TestDisplay : public QObject
{
    Q_OBJECT
private slots:
    void drawsOnGraphicLayerAndClearsAll();
    void layerModesAndOverlay();
    void textAtPosition();
    void pictureShownUpright();
    void pushPopThroughCommands();
    void panelButtonsOnTheEmulator();
    void wholeTableThroughTheModel_data();
    void wholeTableThroughTheModel();
    void everyCommandWalked();
};

void TestDisplay::drawsOnGraphicLayerAndClearsAll()
{
    Module m;
    m.send(buildPacket(command(CommandId::Line), {30, 10, 300, 200}));
    QVERIFY(m.dark(30, 10) && m.dark(300, 200));
    QVERIFY(m.core.display().layer(2).dot(30, 10));
    QVERIFY(!m.core.display().layer(1).dot(30, 10));
    QCOMPARE(m.core.display().position(), QPoint(300, 200));
    // "P" "G" 3 sends drawing to layer 3; page 2 clears layer 2 alone; page 0 clears all.
    m.send(buildPacket(command(CommandId::GraphicLayer), {3}) +
           buildPacket(command(CommandId::Point), {5, 5}));
    QVERIFY(m.core.display().layer(3).dot(5, 5));
    m.send(buildPacket(command(CommandId::ClearScreen), {2}));
    QVERIFY(!m.dark(30, 10) && m.dark(5, 5));
    m.send(buildPacket(command(CommandId::ClearScreen), {0}));
    QCOMPARE(m.darkDots(), 0);
    // Figures far off the screen draw nothing and break nothing; a disc larger than the
    // screen covers all of it.
    m.send(buildPacket(command(CommandId::FilledCircle), {32767, 32767, 32767}) +
           buildPacket(command(CommandId::Line), {32767, 0, 0, 32767}));
    QCOMPARE(m.darkDots(), 0);
    m.send(buildPacket(command(CommandId::FilledCircle), {160, 120, 32767}));
    QCOMPARE(m.darkDots(), 320 * 240);
}

void TestDisplay::layerModesAndOverlay()
{
    Module m;
    // Layer 1 and layer 2 both dark at (10, 10); only layer 2 at (20, 20).
    m.send(buildPacket(command(CommandId::GraphicLayer), {1}) +
           buildPacket(command(CommandId::Point), {10, 10}));
    m.send(buildPacket(command(CommandId::GraphicLayer), {2}) +
           buildPacket(command(CommandId::Point), {10, 10}) +
           buildPacket(command(CommandId::Point), {20, 20}));
    m.send(buildPacket(command(CommandId::Overlay), {2})); // XOR
    QVERIFY(!m.dark(10, 10) && m.dark(20, 20));
    m.send(buildPacket(command(CommandId::Overlay), {1})); // AND
    QVERIFY(m.dark(10, 10) && !m.dark(20, 20));
    m.send(buildPacket(command(CommandId::Overlay), {0}) +
           buildPacket(command(CommandId::LayersShown), {0, 2, 1}));
    QCOMPARE(m.core.display().compose(true).pixelColor(20, 20).value(),
             velix::module::Display::kDim);
    m.send(buildPacket(command(CommandId::LayersShown), {1, 3, 1}));
    QVERIFY(m.core.display().hasBlinking());
    QCOMPARE(m.core.display().compose(false).pixelColor(20, 20).value(),
             velix::module::Display::kClear);
    m.send(buildPacket(command(CommandId::Backlight), {0}) +
           buildPacket(command(CommandId::Brightness), {450}));
    QVERIFY(!m.core.display().backlight());
    QCOMPARE(m.core.display().brightness(), 450);
}

// A glyph of "P" "R" lies in its cell at the "G" "L" position, and the position moves on.
void TestDisplay::textAtPosition()
{
    Module m;
    m.send(buildPacket(command(CommandId::Font), {3, 0}) +
           buildPacket(command(CommandId::TextPlace), {100, 50}));
    m.send(velix::protocol::startPacket(command(CommandId::TextOver)) + hex("c7d1") +
           QByteArray(1, '\0')); // 한
    const FontCell cell = fontCell(3);
    int inside = 0;
    const QImage screen = m.core.display().compose(true);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (screen.pixelColor(x, y).value() != 0)
                continue;
            QVERIFY2(x >= 100 && x < 100 + cell.width && y >= 50 && y < 50 + cell.height,
                     qPrintable(QStringLiteral("dot at %1,%2").arg(x).arg(y)));
            ++inside;
        }
    }
    QVERIFY(inside > 10);
    QCOMPARE(m.core.display().position(), QPoint(100 + cell.width, 50));
}

void TestDisplay::pictureShownUpright()
{
    Module m;
    // A 128 x 64 picture whose top row (stored last) is all 0 bits: dark with the default
    // palette; every other row all 1 bits.
    QByteArray file = bmp(128, 64);
    for (int row = 0; row < 64; ++row)
        file.replace(62 + row * 16, 16, QByteArray(16, row == 63 ? '\0' : char(0xFF)));
    m.send(downloadOf(file));
    QCOMPARE(int(m.core.images().size()), 1);
    m.send(buildPacket(command(CommandId::ShowBmp), {50, 50, 0, 2}));
    QVERIFY(m.dark(50, 50) && m.dark(177, 50));
    QVERIFY(!m.dark(50, 51) && !m.dark(50, 113));
    QCOMPARE(m.darkDots(), 128);
}

void TestDisplay::pushPopThroughCommands()
{
    Module m;
    m.send(buildPacket(command(CommandId::FilledBox), {0, 0, 15, 7, 0}));
    m.send(buildPacket(command(CommandId::LogicalPush), {0, 0, 15, 7, 2}) +
           buildPacket(command(CommandId::ClearScreen), {0}));
    m.send(buildPacket(command(CommandId::LogicalPaste), {100, 100, 2, 0}) +
           buildPacket(command(CommandId::LogicalPop), {200, 100, 2, 0}));
    QVERIFY(m.dark(100, 100) && m.dark(115, 107) && !m.dark(116, 107));
    QVERIFY(m.dark(200, 100) && m.dark(215, 107));
    QCOMPARE(m.core.display().stackedRectangles(), 0);
    // The fast form counts X in bytes of eight dots: bytes 12 and 13 are dots 96 to 111, of
    // which 100 to 111 are dark; they go back at byte 1, dot 8.
    m.send(buildPacket(command(CommandId::FastPush), {12, 100, 13, 107, 2}) +
           buildPacket(command(CommandId::FastPop), {1, 0, 2}));
    QVERIFY(m.dark(12, 0) && m.dark(23, 7));
    QVERIFY(!m.dark(11, 0) && !m.dark(24, 0));
}

// The panel's own buttons, as a user presses them, drawn by the emulator at the end of a
// real pseudo-terminal.
void TestDisplay::panelButtonsOnTheEmulator()
{
    ModuleCore core;
    PtyHost host(core);
    host.setPacing(false);
    const velix::base::Result<void> started = host.start();
    QVERIFY2(started, qPrintable(whyNot(started)));
    PtyWindow w(host.slavePath());
    for (const char* button : {"Command17", "Command26", "Command19"})
        w.click(button, 2);
    QTRY_COMPARE(host.bytesTaken(), 11 + 12 + 9);
    const QImage screen = core.display().compose(true);
    const auto dark = [&](int x, int y) { return screen.pixelColor(x, y).value() == 0; };
    QVERIFY(dark(30, 10) && dark(300, 200));                   // the line's ends
    QVERIFY(dark(90, 40) && dark(290, 180) && dark(190, 110)); // the filled box
    QVERIFY(!dark(89, 110) && !dark(291, 110) && !dark(20, 220));
    QVERIFY(dark(150, 20) && dark(150 - 80, 100)); // the circle's top and left
}

void TestDisplay::wholeTableThroughTheModel_data()
{
    QTest::addColumn<int>("row");
    for (size_t i = 0; i < std::size(kWalk); ++i) {
        const CommandSpec& spec = command(kWalk[i].id);
        QTest::newRow(std::string(spec.key()).c_str()) << int(i);
    }
}

// Each command decodes back to itself and acts as its row says, its parameters read by the
// names the table gives them.
void TestDisplay::wholeTableThroughTheModel()
{
    QFETCH(int, row);
    const WalkRow& walk = kWalk[row];
    const CommandSpec& spec = command(walk.id);
    QCOMPARE(walk.values.size(), spec.params.size());
    for (size_t i = 0; i < walk.values.size(); ++i) {
        const Range range = spec.params[i].range();
        QVERIFY2(walk.values[i] >= range.lo && walk.values[i] <= range.hi, spec.params[i].name);
    }
    Module m;
    QByteArray picture = bmp(128, 64);
    m.send(downloadOf(picture));
    m.send(buildPacket(command(CommandId::FilledBox), {20, 20, 60, 60, 0}) +
           buildPacket(command(CommandId::LogicalPush), {20, 20, 60, 60, 2}));
    QCOMPARE(int(m.core.images().size()), 1);
    const QImage screenBefore = m.core.display().compose(true);
    const QString stateBefore = keptState(m.core);

    const std::vector<DecodedItem> items = m.decoder.feed(walkPacket(spec, walk.values), 0);
    QCOMPARE(int(items.size()), 1);
    QCOMPARE(items[0].kind, ItemKind::Command);
    QCOMPARE(items[0].command->id, walk.id);
    QCOMPARE(items[0].params, walk.values);
    const QByteArray answer = m.core.answer(items[0], m.decoder.pendingBytes());

    QCOMPARE(int(answer.size()), spec.answer.bytes);
    switch (walk.effect) {
    case Effect::Draws:
        QVERIFY(m.core.display().compose(true) != screenBefore);
        break;
    case Effect::Sets:
        QVERIFY(keptState(m.core) != stateBefore);
        break;
    case Effect::Answers:
        QVERIFY(!answer.isEmpty());
        break;
    }
}

void TestDisplay::everyCommandWalked()
{
    QSet<int> walked;
    for (const WalkRow& walk : kWalk)
        walked << int(walk.id);
    for (const CommandSpec& spec : commandTable())
        QVERIFY2(walked.contains(int(spec.id)), std::string(spec.key()).c_str());
}

QTEST_MAIN(TestDisplay)
#include "test_display.moc"
