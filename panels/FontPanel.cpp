// SPDX-License-Identifier: MIT
#include "panels/FontPanel.h"

#include "base/UiText.h"
#include "bitmap/QueryRun.h"
#include "link/SerialLink.h"
#include "panels/PacketSender.h"
#include "panels/PanelWidgets.h"
#include "panels/Twips.h"
#include "protocol/ModuleText.h"
#include "protocol/Packet.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace velix::panels {

using namespace velix::protocol;

namespace {

constexpr int kButtonLeft = 240, kButtonWidth = 1695, kButtonHeight = 495;

// A field with its heading above it; the heading also names it in messages.
QLineEdit* headedField(QWidget* parent, const char* name, const char* text, const QString& heading,
                       const QString& shown, int left, int top)
{
    addLabel(parent, nullptr, shown, {left, top - 270, 900, kLabelHeight});
    return addField(parent, name, QString::fromLatin1(text), heading,
                    {left, top + 90, 495, kFieldHeight});
}

// The text of Text6 as a button would send it, between its head and its closing bytes. A text
// with a head is one of "P" "R" / "D" "R", whose length the module bounds.
Preview textPreview(const QPlainTextEdit* edit, const QByteArray& head, const QByteArray& tail)
{
    const ModuleText text = head.isEmpty() ? encodeForModule(edit->toPlainText())
                                           : encodeCommandText(edit->toPlainText());
    if (!text.ok())
        return Preview::refused(text.reason());
    if (head.isEmpty() && text.bytes.isEmpty())
        return Preview::refused(base::ui("보낼 텍스트가 없어 아무것도 보내지 않습니다."));
    return {head + text.bytes + tail, {}, {}};
}

} // namespace

FontPanel::FontPanel(PacketSender& sender, QWidget* parent) : QFrame(parent), m_sender(sender)
{
    setObjectName(QStringLiteral("fraFont"));
    setAccessibleName(base::ui("글꼴및 텍스트 관련"));
    buildFontRows();
    buildFontHelp();
    buildSpacingRow();
    buildTextRows();
    buildCursorRows();
}

void FontPanel::buildFontRows()
{
    auto* setFont = addButton(this, "Command1", base::ui("글꼴 설정"),
                              {kButtonLeft, 480, kButtonWidth, kButtonHeight});
    auto* text1 = headedField(this, "Text1", "4", base::ui("글꼴"), base::ui("글꼴"), 2040, 480);
    auto* text2 =
        headedField(this, "Text2", "1", base::ui("영문글꼴"), base::ui("영문글꼴"), 2760, 480);
    sendOnClick(m_sender, setFont, CommandId::Font, text1, text2);

    auto* attributes = addButton(this, "Command4", base::ui("글꼴 속성"),
                                 {kButtonLeft, 1920, kButtonWidth, kButtonHeight});
    auto* check3 = addCheck(this, "Check3", base::ui("반전"), {2040, 2010, 780, kFieldHeight});
    auto* check4 = addCheck(this, "Check4", base::ui("밑줄"), {2880, 2010, 810, kFieldHeight});
    auto* text10 = headedField(this, "Text10", "1", base::ui("굵게"), base::ui("굵게"), 3720, 1920);
    addLabel(this, nullptr, base::ui("굵게 --> 0: OFF, 1:한글만 굵게, 2:영문만 굵게, 3: 둘다 굵게"),
             {4380, 2040, 6200, kLabelHeight});
    connect(attributes, &QPushButton::clicked, this, [this, text10, check3, check4] {
        m_sender.send(command(CommandId::FontStyle), {fieldRef(text10), check3, check4});
    });
    setPreview(attributes, [text10, check3, check4] {
        return previewPacket(command(CommandId::FontStyle), {fieldRef(text10), check3, check4});
    });
    pressOnEnter(text10, attributes);
    fitCaptions({check3, check4}, px(1650), px(2010 + kFieldHeight));
}

// The row was laid out for the short Korean captions; English words ("Invert",
// "Underline") are wider. Each box takes the width its caption needs, and what follows the
// boxes in the row (between top and bottom) moves right by as much, the last control giving
// up that room at its end. In Korean nothing moves.
void FontPanel::fitCaptions(const QList<QCheckBox*>& boxes, int top, int bottom)
{
    const int rowStart = boxes.back()->geometry().right();
    int shift = 0;
    for (QCheckBox* box : boxes) {
        box->move(box->x() + shift, box->y());
        const int grow = std::max(0, box->sizeHint().width() - box->width());
        box->resize(box->width() + grow, box->height());
        shift += grow;
    }
    if (shift == 0)
        return;
    QWidget* last = nullptr;
    int lastLeft = rowStart;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = w->geometry();
        if (g.left() <= rowStart || g.bottom() < top || g.top() >= bottom)
            continue;
        w->move(g.x() + shift, g.y());
        if (g.left() > lastLeft) {
            lastLeft = g.left();
            last = w;
        }
    }
    if (last)
        last->resize(last->width() - shift, last->height());
}

void FontPanel::buildFontHelp()
{
    addLabel(this, nullptr, base::ui("글꼴 -->"), {3600, 120, 780, kLabelHeight});
    const char* const lines[] = {
        QT_TRID_NOOP("0:돋움 (10x16),  1:샘물(10x16)"),
        QT_TRID_NOOP("2: 바탕(16x16),  3:돋움(16x16),  4:굴림(16x16),  5:으뜸(16x16)"),
        QT_TRID_NOOP("6: 돋움(24x24),  7:바탕(24x24),  8:돋움(48x48)"),
    };
    for (int i = 0; i < 3; ++i)
        addLabel(this, nullptr, base::ui(lines[i]), {4440, 120 + i * 255, 6300, 255});
    addLabel(this, nullptr, base::ui("영문글꼴 --> 0: 고정폭,  1: 가변폭"),
             {3600, 960, 4000, kLabelHeight});
    addLabel(this, nullptr, base::ui("그래픽 레이어 에서만 영문가변폭 글꼴 사용가능"),
             {3600, 1215, 6000, kLabelHeight});
}

void FontPanel::buildSpacingRow()
{
    constexpr int top = 2880;
    auto* spacing = addButton(this, "Command5", base::ui("글자간격"),
                              {kButtonLeft, top, kButtonWidth, kButtonHeight});
    auto* text4 =
        headedField(this, "Text4", "1", base::ui("X축 간격"), base::ui("X축 간격"), 2040, top);
    auto* text5 =
        headedField(this, "Text5", "4", base::ui("Y축 간격"), base::ui("Y축 간격"), 2880, top);
    sendOnClick(m_sender, spacing, CommandId::Spacing, text4, text5);

    auto* position = addButton(this, "Command24", base::ui("그래픽상의 텍스트 위치 지정"),
                               {3720, top, 2760, kButtonHeight});
    addLabel(this, nullptr, QStringLiteral("X           Y"), {6600, top - 270, 1300, kLabelHeight});
    auto* text33 = addField(this, "Text33", QStringLiteral("50"), base::ui("텍스트 위치 X"),
                            {6600, top + 90, 495, kFieldHeight});
    auto* text34 = addField(this, "Text34", QStringLiteral("50"), base::ui("텍스트 위치 Y"),
                            {7200, top + 90, 495, kFieldHeight});
    sendOnClick(m_sender, position, CommandId::TextPlace, text33, text34);

    auto* getId =
        addButton(this, "Command47", QStringLiteral("GetID"), {8040, top, 1200, kButtonHeight});
    m_idLetter = addLabel(this, "Label55", QString(), {9360, top + 120, 900, kLabelHeight});
    connect(getId, &QPushButton::clicked, this, &FontPanel::askIdentification);
    setPreview(getId, [] {
        return Preview{buildPacket(command(CommandId::Identify), {}), {}, {}};
    });
}

void FontPanel::buildTextRows()
{
    constexpr int top = 3840;
    auto* textLayer = addButton(this, "Command6", base::ui("텍스트 레이어에 표시"),
                                {kButtonLeft, top, 5460, kButtonHeight});
    auto* overlaid = addButton(this, "Command7", base::ui("그래픽 레이어에 겹쳐서 표시"),
                               {kButtonLeft, top + 600, 2700, 735});
    auto* direct = addButton(this, "Command46", base::ui("그래픽레이어에 직접표시"),
                             {3000, top + 600, 2700, 735});
    m_text6 = new QPlainTextEdit(QStringLiteral("잔트릭 ZANTRIX\n"), this);
    m_text6->setObjectName(QStringLiteral("Text6"));
    m_text6->setAccessibleName(base::ui("보낼 텍스트"));
    placeTwips(m_text6, 5880, top, 4695, 1335);
    // Tab leaves the text for the next control, as it never belongs in text for the module.
    m_text6->setTabChangesFocus(true);
    connect(textLayer, &QPushButton::clicked, this, &FontPanel::sendTextLayer);
    connect(overlaid, &QPushButton::clicked, this,
            [this] { sendGraphicText(command(CommandId::TextOver)); });
    connect(direct, &QPushButton::clicked, this,
            [this] { sendGraphicText(command(CommandId::TextDirect)); });
    const QByteArray end(1, '\0');
    setPreview(textLayer, [this] { return textPreview(m_text6, {}, {}); });
    setPreview(overlaid, [this, end] {
        return textPreview(m_text6, startPacket(command(CommandId::TextOver)), end);
    });
    setPreview(direct, [this, end] {
        return textPreview(m_text6, startPacket(command(CommandId::TextDirect)), end);
    });
}

void FontPanel::buildCursorRows()
{
    auto* check5 =
        addCheck(this, "Check5", base::ui("커서 표시"), {kButtonLeft, 5400, 1800, kFieldHeight});
    sendOnToggle(m_sender, check5, CommandId::CursorShown);

    constexpr int top = 6120;
    auto* position = addButton(this, "Command8", base::ui("커서위치지정"),
                               {kButtonLeft, top, kButtonWidth, kButtonHeight});
    auto* text7 =
        headedField(this, "Text7", "5", base::ui("커서 X"), QStringLiteral("X"), 2040, top);
    auto* text8 =
        headedField(this, "Text8", "5", base::ui("커서 Y"), QStringLiteral("Y"), 2640, top);
    sendOnClick(m_sender, position, CommandId::CursorPlace, text7, text8);

    auto* mode =
        addButton(this, "Command9", base::ui("커서 모드"), {3360, top, 1455, kButtonHeight});
    addLabel(this, nullptr, base::ui("0=박스형, 1=밑줄형"), {4920, top - 270, 1800, kLabelHeight});
    auto* text9 = addField(this, "Text9", QStringLiteral("0"), base::ui("커서 모드"),
                           {4920, top + 90, 495, kFieldHeight});
    sendOnClick(m_sender, mode, CommandId::CursorMode, text9);

    auto* backSpace = addButton(this, "Command12", QStringLiteral("Back Space"),
                                {6840, top, 1455, kButtonHeight});
    connect(backSpace, &QPushButton::clicked, this,
            [this] { m_sender.write(QByteArray(1, kBackSpace)); });
    setPreview(backSpace, [] { return Preview{QByteArray(1, kBackSpace), {}, {}}; });
}

void FontPanel::sendTextLayer()
{
    const ModuleText text = encodeForModule(m_text6->toPlainText());
    if (!text.ok()) {
        m_sender.refuse(text.reason());
        m_text6->setFocus();
        return;
    }
    m_sender.write(text.bytes);
}

// The head, the text and the closing 0 go out as three writes, after whatever was still
// queued has been dropped.
void FontPanel::sendGraphicText(const CommandSpec& spec)
{
    // The module drops a text longer than it keeps whole: such a text is refused here.
    const ModuleText text = encodeCommandText(m_text6->toPlainText());
    if (!text.ok()) {
        m_sender.refuse(text.reason());
        m_text6->setFocus();
        return;
    }
    link::SerialLink& serial = m_sender.link();
    // Checked before the queue is dropped: that queue may be a download's.
    if (!m_sender.mayWrite())
        return;
    if (!serial.isOpen()) {
        serial.write(startPacket(spec)); // says that no port is open
        return;
    }
    serial.clearOutput();
    serial.write(startPacket(spec));
    serial.write(text.bytes);
    serial.write(QByteArray(1, '\0'));
}

// The receive buffer is not cleared: bytes that came earlier count toward the answer. The
// window stays open to input while the answer is awaited, so a second click asks again.
void FontPanel::askIdentification()
{
    if (!m_sender.mayWrite())
        return;
    auto* query = new bitmap::QueryRun(m_sender.link(), CommandId::Identify,
                                       link::SerialLink::InputDuringWait::Open, this);
    m_idQueries.append(query);
    connect(query, &bitmap::QueryRun::finished, this,
            [this, query](bitmap::QueryRun::End how) { onIdentification(query, how); });
    query->start();
}

void FontPanel::onIdentification(bitmap::QueryRun* query, bitmap::QueryRun::End how)
{
    m_idQueries.removeAll(query);
    using End = bitmap::QueryRun::End;
    if (how == End::Answered) {
        m_idLetter->setText(query->answer().name);
        // The answer is taken; the other requests' waits end quietly.
        for (const QPointer<bitmap::QueryRun>& other : std::exchange(m_idQueries, {})) {
            if (other) {
                other->disconnect(this);
                other->giveUp();
            }
        }
    } else if (how == End::NoAnswer) {
        m_idLetter->clear();
        m_sender.say(base::ui("모듈의 ID가 오지 않았습니다. 연결과 전원, 통신 속도를 "
                              "확인하십시오."));
    }
}

} // namespace velix::panels
