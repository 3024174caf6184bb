// SPDX-License-Identifier: MIT
#include "panels/GraphicPanel.h"

#include "base/UiText.h"
#include "panels/HeadedRows.h"
#include "panels/PacketSender.h"
#include "panels/PanelWidgets.h"
#include "panels/Twips.h"

#include <QLabel>
#include <algorithm>

namespace velix::panels {

using namespace velix::protocol;

namespace {

constexpr int kButtonWidth = 1350, kButtonHeight = 375;
// In the frames at the left, fields start right of the buttons.
constexpr int kFrameButtonLeft = 120, kFrameFieldsLeft = 1620;
// The right-hand column.
constexpr int kColumnButtonLeft = 6000, kColumnButtonWidth = 1080, kColumnFieldsLeft = 7200;
// A field sits a little lower than the button beside it, so their texts share a line.
constexpr int kFieldDrop = 30;
// A help label's text on the line of the field beside it: a label is 4 pixels lower.
constexpr int kHelpDrop = 30;
constexpr int kGap = 120;
// The two rows under the heading of the line and box frames.
constexpr int kFirstRow = 420, kSecondRow = 960;
// A row of button and fields under a heading of its own.
constexpr int kBelowHeading = 270;
// The outline and filled buttons of a figure stand one above the other; the heading and
// fields beside them are centred on the pair.
constexpr int kPairSecond = 435, kPairHeading = 105, kPairFields = 390;

QPushButton* frameButton(QWidget* parent, const char* name, const char* caption, int top)
{
    return addButton(parent, name, base::ui(caption),
                     {kFrameButtonLeft, top, kButtonWidth, kButtonHeight});
}

QPushButton* columnButton(QWidget* parent, const char* name, const char* caption, int top)
{
    return addButton(parent, name, base::ui(caption),
                     {kColumnButtonLeft, top, kColumnButtonWidth, kButtonHeight});
}

} // namespace

GraphicPanel::GraphicPanel(PacketSender& sender, QWidget* parent) : QFrame(parent), m_sender(sender)
{
    setObjectName(QStringLiteral("fraGraphic"));
    setAccessibleName(base::ui("그래픽 관련"));
    buildLineFrame();
    buildRoundFrame();
    buildBoxFrame();
    buildAttributeRows();
    buildPointRows();
}

void GraphicPanel::buildLineFrame()
{
    QFrame* f = addFrame(this, "Frame2", {120, 120, 5760, 1500});
    const std::vector<int> col = addHeading(
        f, "lblLineHeading", QStringLiteral("X1         Y1                 X2         Y2"),
        kFrameFieldsLeft, 120);

    auto* line = frameButton(f, "Command17", "LINE", kFirstRow);
    const auto e = addFieldsUnder(f, col, kFirstRow + kFieldDrop,
                                  {{"Text20", "30", "LINE X1"},
                                   {"Text21", "10", "LINE Y1"},
                                   {"Text22", "300", "LINE X2"},
                                   {"Text23", "200", "LINE Y2"}});
    sendOnClick(m_sender, line, CommandId::Line, e[0], e[1], e[2], e[3]);

    // LINE TO draws from the module's own position to a point of its own fields.
    auto* lineTo = frameButton(f, "Command18", "LINE TO", kSecondRow);
    const auto to =
        addFieldsUnder(f, col, kSecondRow + kFieldDrop,
                       {{"Text24", "50", "LINE TO X"}, {"Text25", "40", "LINE TO Y"}}, 2);
    sendOnClick(m_sender, lineTo, CommandId::LineTo, to[0], to[1]);
}

void GraphicPanel::buildRoundFrame()
{
    QFrame* f = addFrame(this, "Frame3", {120, 1920, 5760, 3030});
    buildCircleRows(f, 180);
    buildEllipseRows(f, 1200);
    buildArcRow(f, 2220);
}

// The outline and the filled form of a figure share one row of fields beside their buttons.
void GraphicPanel::buildCircleRows(QWidget* f, int top)
{
    auto* circle = frameButton(f, "Command19", "CIRCLE", top);
    auto* fill = frameButton(f, "Command20", "CIRCLE FILL", top + kPairSecond);
    const std::vector<int> col =
        addHeading(f, "lblCircleHeading", QStringLiteral("X           Y          R"),
                   kFrameFieldsLeft, top + kPairHeading);
    const auto e = addFieldsUnder(f, col, top + kPairFields,
                                  {{"Text26", "150", "CIRCLE X"},
                                   {"Text27", "100", "CIRCLE Y"},
                                   {"Text28", "80", "CIRCLE R"}});
    sendOnClick(m_sender, circle, CommandId::Circle, e[0], e[1], e[2]);
    sendOnClick(m_sender, fill, CommandId::FilledCircle, e[0], e[1], e[2]);
}

void GraphicPanel::buildEllipseRows(QWidget* f, int top)
{
    auto* ellipse = frameButton(f, "Command21", "ELLIPSE", top);
    auto* fill = frameButton(f, "Command22", "ELLIPSE FILL", top + kPairSecond);
    const std::vector<int> col =
        addHeading(f, "lblEllipseHeading", QStringLiteral("X           Y           R1        R2"),
                   kFrameFieldsLeft, top + kPairHeading);
    const auto e = addFieldsUnder(f, col, top + kPairFields,
                                  {{"Text29", "100", "ELLIPSE X"},
                                   {"Text30", "80", "ELLIPSE Y"},
                                   {"Text31", "70", "ELLIPSE R1"},
                                   {"Text32", "30", "ELLIPSE R2"}});
    sendOnClick(m_sender, ellipse, CommandId::Ellipse, e[0], e[1], e[2], e[3]);
    sendOnClick(m_sender, fill, CommandId::FilledEllipse, e[0], e[1], e[2], e[3]);
}

void GraphicPanel::buildArcRow(QWidget* f, int top)
{
    const std::vector<int> col = addHeading(
        f, "lblArcHeading", QStringLiteral("X          Y          R         Start     End"),
        kFrameFieldsLeft, top);
    auto* arc = frameButton(f, "Command34", "ARC", top + kBelowHeading);
    const auto e = addFieldsUnder(f, col, top + kBelowHeading + kFieldDrop,
                                  {{"Text61", "200", "ARC X"},
                                   {"Text62", "50", "ARC Y"},
                                   {"Text63", "30", "ARC R"},
                                   {"Text64", "10", "ARC Start"},
                                   {"Text65", "200", "ARC End"}});
    sendOnClick(m_sender, arc, CommandId::Arc, e[0], e[1], e[2], e[3], e[4]);
}

void GraphicPanel::buildBoxFrame()
{
    QFrame* f = addFrame(this, "Frame4", {120, 5250, 5760, 1500});
    // LOGIC stands in a row of its own, so only the four corners need room side by side.
    const std::vector<int> col = addHeading(
        f, "lblBoxHeading", QStringLiteral("X1         Y1            X2         Y2     LOGIC"),
        kFrameFieldsLeft, 120, 4);

    auto* box = frameButton(f, "Command25", "BOX", kFirstRow);
    const auto e = addFieldsUnder(f, col, kFirstRow + kFieldDrop,
                                  {{"Text39", "90", "BOX X1"},
                                   {"Text40", "40", "BOX Y1"},
                                   {"Text41", "290", "BOX X2"},
                                   {"Text42", "180", "BOX Y2"}});
    // The outline has no LOGIC byte, whatever Text45 holds.
    sendOnClick(m_sender, box, CommandId::Box, e[0], e[1], e[2], e[3]);

    auto* fill = frameButton(f, "Command26", "BOX FILL", kSecondRow);
    const auto logic =
        addFieldsUnder(f, col, kSecondRow + kFieldDrop, {{"Text45", "0", "BOX FILL LOGIC"}}, 4);
    sendOnClick(m_sender, fill, CommandId::FilledBox, e[0], e[1], e[2], e[3], logic[0]);
}

void GraphicPanel::buildAttributeRows()
{
    const std::vector<int> col = {kColumnFieldsLeft};
    const int helpLeft = kColumnFieldsLeft + kRowFieldWidth + kGap;

    const int styleTop = 240, colourTop = 720;
    auto* style = columnButton(this, "Command16", QT_TRID_NOOP("점선"), styleTop);
    const auto s = addFieldsUnder(this, col, styleTop + kFieldDrop,
                                  {{"Text19", "0", QT_TRID_NOOP("점선 값")}});
    addFittedLabel(this, "lblLineStyleHelp", base::ui("0=직선,1이상 점선"), helpLeft,
                   styleTop + kFieldDrop + kHelpDrop);
    sendOnClick(m_sender, style, CommandId::LineStyle, s[0]);

    auto* colour = columnButton(this, "Command14", QT_TRID_NOOP("칼라 "), colourTop);
    const auto c = addFieldsUnder(this, col, colourTop + kFieldDrop,
                                  {{"Text16", "1", QT_TRID_NOOP("칼라 값")}});
    addFittedLabel(this, "lblColourHelp", base::ui("0또는 1"), helpLeft,
                   colourTop + kFieldDrop + kHelpDrop);
    sendOnClick(m_sender, colour, CommandId::Colour, c[0]);

    buildPenRow(1260);
}

void GraphicPanel::buildPenRow(int top)
{
    const std::vector<int> col =
        addHeading(this, "lblPenHeading", base::ui("두께  형태"), kColumnFieldsLeft, top);
    addFittedLabel(this, "lblPenHelp", base::ui("(0=사각형, 1=원)"),
                   col.back() + kRowFieldWidth + kGap, top);
    auto* pen = columnButton(this, "Command15", QT_TRID_NOOP("선두께"), top + kBelowHeading);
    const auto e = addFieldsUnder(this, col, top + kBelowHeading + kFieldDrop,
                                  {{"Text17", "1", QT_TRID_NOOP("선두께 두께")},
                                   {"Text18", "0", QT_TRID_NOOP("선두께 형태")}});
    sendOnClick(m_sender, pen, CommandId::LineThickness, e[0], e[1]);
}

// One heading serves the three point commands: set position above it, dot and paint below.
void GraphicPanel::buildPointRows()
{
    const std::vector<int> col =
        addHeading(this, "lblPointHeading", QStringLiteral("X         Y"), kColumnFieldsLeft, 2610);
    // clang-format off
    const struct
    {
        const char* button;
        const char* caption;
        protocol::CommandId id;
        int top;
        RowField x, y;
    } rows[] = {
        {"Command23", QT_TRID_NOOP("위치지정"), CommandId::TextPlace, 2130, {"Text35", "80", QT_TRID_NOOP("위치지정 X")}, {"Text36", "80", QT_TRID_NOOP("위치지정 Y")}},
        {"Command27", QT_TRID_NOOP("점찍기"), CommandId::Point, 2880, {"Text37", "50", QT_TRID_NOOP("점찍기 X")}, {"Text38", "60", QT_TRID_NOOP("점찍기 Y")}},
        {"Command35", QT_TRID_NOOP("칠하기"), CommandId::Paint, 3360, {"Text66", "150", QT_TRID_NOOP("칠하기 X")}, {"Text67", "100", QT_TRID_NOOP("칠하기 Y")}},
    };
    // clang-format on
    for (const auto& r : rows) {
        auto* button = columnButton(this, r.button, r.caption, r.top);
        const auto e = addFieldsUnder(this, col, r.top + kFieldDrop, {r.x, r.y});
        sendOnClick(m_sender, button, r.id, e[0], e[1]);
    }
}

} // namespace velix::panels
