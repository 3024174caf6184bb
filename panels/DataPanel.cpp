// SPDX-License-Identifier: MIT
#include "panels/DataPanel.h"

#include "base/UiText.h"
#include "panels/HeadedRows.h"
#include "panels/PacketSender.h"
#include "panels/PanelWidgets.h"
#include "panels/Twips.h"

namespace velix::panels {

using namespace velix::protocol;

namespace {

constexpr int kButtonLeft = 240, kButtonWidth = 1800, kButtonHeight = 375;
constexpr int kFieldsLeft = 2220;
constexpr int kFieldDrop = 30;
// A help label's text on the line of the field beside it: a label is 4 pixels lower.
constexpr int kHelpDrop = 30;
// Where the digits start inside the fields.
constexpr int kFieldTextLeft = kFieldsLeft + 60;
constexpr int kGap = 240;
// A row of button and fields under a heading of its own.
constexpr int kBelowHeading = 270;
// POP above its shared row, PASTE below it, the heading and fields between them.
constexpr int kPairHeading = 150, kPairFields = 435, kPasteBelow = 810;

QPushButton* rowButton(QWidget* parent, const char* name, const QString& caption, int top)
{
    return addButton(parent, name, caption, {kButtonLeft, top, kButtonWidth, kButtonHeight});
}

// A help label beside a row, right of its last field.
void addHelpBeside(QWidget* parent, const char* name, const QString& text,
                   const std::vector<int>& columns, int top)
{
    addFittedLabel(parent, name, text, columns.back() + kRowFieldWidth + kGap, top);
}

} // namespace

DataPanel::DataPanel(PacketSender& sender, QWidget* parent) : QFrame(parent), m_sender(sender)
{
    setObjectName(QStringLiteral("fraData"));
    setAccessibleName(base::ui("데이터관리"));
    buildLogicalPushRow(420);
    buildLogicalPopRows(1560);

    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    placeTwips(separator, kButtonLeft, 3300, 10335, 30);

    buildFastPushRow(3750);
    addFittedLabel(this, "lblFastUnitsHelp",
                   base::ui("X좌표는 바이트 단위 (0~39), Y좌표는 도트단위"), kFieldTextLeft, 4680);
    buildFastPopRows(5190);
}

void DataPanel::buildLogicalPushRow(int top)
{
    const std::vector<int> col = addHeading(
        this, "lblLogicalPushHeading",
        QStringLiteral("X1         Y1          X2        Y2            Layer"), kFieldsLeft, top);
    auto* push = rowButton(this, "Command28", QStringLiteral("LOGICAL PUSH"), top + kBelowHeading);
    const auto e = addFieldsUnder(this, col, top + kBelowHeading + kFieldDrop,
                                  {{"Text43", "10", "LOGICAL PUSH X1"},
                                   {"Text44", "5", "LOGICAL PUSH Y1"},
                                   {"Text46", "200", "LOGICAL PUSH X2"},
                                   {"Text47", "90", "LOGICAL PUSH Y2"},
                                   {"Text48", "1", "LOGICAL PUSH Layer"}});
    addHelpBeside(this, "lblLogicalUnitsHelp", base::ui("X좌표는 도트단위로 지정"), col,
                  top + kBelowHeading + kFieldDrop + kHelpDrop);
    sendOnClick(m_sender, push, CommandId::LogicalPush, e[0], e[1], e[2], e[3], e[4]);
}

// POP stands above the shared row and PASTE below it: both place the image at the same
// position, page and logic and differ only in their second letter.
void DataPanel::buildLogicalPopRows(int top)
{
    auto* pop = rowButton(this, "Command29", QStringLiteral("LOGICAL POP"), top);
    const std::vector<int> col = addHeading(this, "lblLogicalPopHeading",
                                            QStringLiteral("X           Y          page     logic"),
                                            kFieldsLeft, top + kPairHeading);
    const auto e = addFieldsUnder(this, col, top + kPairFields,
                                  {{"Text49", "50", "LOGICAL POP/PASTE X"},
                                   {"Text50", "120", "LOGICAL POP/PASTE Y"},
                                   {"Text51", "1", "LOGICAL POP/PASTE page"},
                                   {"Text52", "0", "LOGICAL POP/PASTE logic"}});
    addHelpBeside(this, "lblLogicHelp", base::ui("logic --> 0:OR, 1:AND, 2:XOR, 3:지운후 표시"),
                  col, top + kPairFields + kHelpDrop);
    auto* paste = rowButton(this, "Command30", QStringLiteral("LOGICAL PASTE"), top + kPasteBelow);
    sendOnClick(m_sender, pop, CommandId::LogicalPop, e[0], e[1], e[2], e[3]);
    sendOnClick(m_sender, paste, CommandId::LogicalPaste, e[0], e[1], e[2], e[3]);
}

void DataPanel::buildFastPushRow(int top)
{
    const std::vector<int> col = addHeading(
        this, "lblFastPushHeading",
        QStringLiteral("X1         Y1          X2        Y2           Layer"), kFieldsLeft, top);
    auto* push = rowButton(this, "Command31", base::ui("고속 PUSH"), top + kBelowHeading);
    const auto e = addFieldsUnder(this, col, top + kBelowHeading + kFieldDrop,
                                  {{"Text53", "1", QT_TRID_NOOP("고속 PUSH X1")},
                                   {"Text54", "0", QT_TRID_NOOP("고속 PUSH Y1")},
                                   {"Text55", "20", QT_TRID_NOOP("고속 PUSH X2")},
                                   {"Text56", "120", QT_TRID_NOOP("고속 PUSH Y2")},
                                   {"Text57", "1", QT_TRID_NOOP("고속 PUSH Layer")}});
    sendOnClick(m_sender, push, CommandId::FastPush, e[0], e[1], e[2], e[3], e[4]);
}

// The fast POP and PASTE carry no logic byte, so their shared row is one field shorter.
void DataPanel::buildFastPopRows(int top)
{
    auto* pop = rowButton(this, "Command32", base::ui("고속 POP"), top);
    const std::vector<int> col =
        addHeading(this, "lblFastPopHeading", QStringLiteral("X          Y           page"),
                   kFieldsLeft, top + kPairHeading);
    const auto e = addFieldsUnder(this, col, top + kPairFields,
                                  {{"Text58", "5", QT_TRID_NOOP("고속 POP/PASTE X")},
                                   {"Text59", "120", QT_TRID_NOOP("고속 POP/PASTE Y")},
                                   {"Text60", "1", QT_TRID_NOOP("고속 POP/PASTE page")}});
    auto* paste = rowButton(this, "Command33", base::ui("고속 PASTE"), top + kPasteBelow);
    sendOnClick(m_sender, pop, CommandId::FastPop, e[0], e[1], e[2]);
    sendOnClick(m_sender, paste, CommandId::FastPaste, e[0], e[1], e[2]);
}

} // namespace velix::panels
