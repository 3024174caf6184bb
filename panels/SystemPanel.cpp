// SPDX-License-Identifier: MIT
#include "panels/SystemPanel.h"

#include "base/UiText.h"
#include "bitmap/QueryRun.h"
#include "link/SerialLink.h"
#include "panels/PacketSender.h"
#include "panels/PanelWidgets.h"
#include "panels/Twips.h"
#include "protocol/BaudRates.h"
#include "protocol/Packet.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace velix::panels {

using namespace velix::protocol;

namespace {

constexpr int kButtonLeft = 240, kButtonWidth = 1800, kButtonHeight = 495;
constexpr int kFieldLeft = 2280, kFieldStep = 600, kFieldWidth = 495;
constexpr int kRowTop = 600, kRowStep = 720;

// The rate in force sends nothing again; another one sends the module's command, and then
// the port follows.
Preview baudPreview(const protocol::BaudOption& option, int inForce)
{
    if (!option.selectable)
        return Preview::refused(base::ui("이 속도는 고를 수 없습니다."));
    if (option.index == inForce)
        return Preview::refused(base::ui("지금 쓰는 속도입니다. 누르면 아무것도 보내지 않습니다."));
    return {buildPacket(command(CommandId::BaudRate), {option.index}),
            // One sentence for the translator; %1 stays for the bytes, shown later.
            base::ui("%1, 그 뒤 포트를 %2 bps로 바꿉니다")
                .arg(QStringLiteral("%1"), QString::number(option.rate)),
            {}};
}

} // namespace

namespace {

// The option of the rate the link talks at: the start rate for a new link, the rate chosen
// since for a panel built again over a link already in use.
int optionInForce(const link::SerialLink& serial)
{
    const int index = protocol::baudIndexOf(serial.baudRate());
    return index >= 0 ? index : protocol::kStartBaudIndex;
}

} // namespace

SystemPanel::SystemPanel(PacketSender& sender, QWidget* parent)
    : QFrame(parent), m_sender(sender), m_baudInForce(optionInForce(sender.link()))
{
    setObjectName(QStringLiteral("fraSystem"));
    setAccessibleName(base::ui("시스템 설정"));
    buildLayerRow();
    buildSettingRows();
    buildBaudFrame();
    buildBufferQuery();
    link::SerialLink& serial = m_sender.link();
    connect(&serial, &link::SerialLink::baudRateChosen, this, &SystemPanel::onBaudChosen);
    connect(&serial, &link::SerialLink::baudRateRefused, this, &SystemPanel::onBaudRefused);
}

void SystemPanel::buildLayerRow()
{
    auto* button = addButton(this, "Command10", base::ui("레이어 ON/OFF"),
                             {kButtonLeft, kRowTop, kButtonWidth, kButtonHeight});
    QLineEdit* fields[3];
    const char* const names[] = {"Text11", "Text12", "Text13"};
    const char* const defaults[] = {"1", "1", "0"};
    for (int i = 0; i < 3; ++i) {
        const int left = kFieldLeft + i * kFieldStep;
        const QString heading = QStringLiteral("Layer%1").arg(i + 1);
        // The headings stand a field's step apart; a face wider than the one they were drawn
        // for needs half a point less to keep them whole.
        QLabel* label =
            addLabel(this, nullptr, heading, {left, kRowTop - 270, kFieldStep, kLabelHeight});
        QFont narrower = label->font();
        narrower.setPointSizeF(narrower.pointSizeF() - 0.5);
        label->setFont(narrower);
        fields[i] = addField(this, names[i], QString::fromLatin1(defaults[i]), heading,
                             {left, kRowTop + 90, kFieldWidth, kFieldHeight});
    }
    addLabel(this, nullptr, base::ui("0: OFF,  1: ON,  2: 흐리게표시, 3: 깜박임"),
             {kFieldLeft + 3 * kFieldStep, kRowTop + 120, 5600, kLabelHeight});
    sendOnClick(m_sender, button, CommandId::LayersShown, fields[0], fields[1], fields[2]);
}

// Graphic layer, overlay and write mode: a button, one field and its help text each.
void SystemPanel::buildSettingRows()
{
    const struct
    {
        const char* button;
        const char* caption;
        const char* field;
        const char* text;
        const char* heading;
        const char* help;
        protocol::CommandId id;
    } rows[] = {
        {"Command11", QT_TRID_NOOP("그래픽 레이어"), "Text14", "2", QT_TRID_NOOP("그래픽 레이어"),
         QT_TRID_NOOP("몇번째 Layer를 그래픽 Layer로 할것인지 결정 (디폴트 2)"),
         CommandId::GraphicLayer},
        {"Command13", QT_TRID_NOOP("오버레이"), "Text15", "0", QT_TRID_NOOP("오버레이"),
         QT_TRID_NOOP("Layer1과 Layer2의 오버레이 논리연산모드 (0:OR, 1:AND, 2:XOR)"),
         CommandId::Overlay},
        {"Command36", "Write Mode", "Text68", "1", "Write Mode",
         QT_TRID_NOOP("0=FAST, 1=안정모드 (안정모드는 화면 표시속도는 느리지만 화면깜박임이 없음)"),
         CommandId::WriteMode},
    };
    int top = kRowTop + kRowStep;
    for (const auto& r : rows) {
        auto* button = addButton(this, r.button, base::ui(r.caption),
                                 {kButtonLeft, top, kButtonWidth, kButtonHeight});
        auto* field = addField(this, r.field, QString::fromLatin1(r.text), base::ui(r.heading),
                               {kFieldLeft, top + 90, kFieldWidth, kFieldHeight});
        addLabel(this, nullptr, base::ui(r.help),
                 {kFieldLeft + kFieldStep, top + 120, 7800, kLabelHeight});
        sendOnClick(m_sender, button, r.id, field);
        top += kRowStep;
    }
}

void SystemPanel::buildBufferQuery()
{
    auto* button = addButton(this, "Command48", QStringLiteral("Read Buffer Free"),
                             {4080, 4440, 1935, kButtonHeight});
    m_freeSpace = addLabel(this, "Label56", QStringLiteral("0"), {6120, 4530, 1500, kLabelHeight});
    connect(button, &QPushButton::clicked, this, &SystemPanel::readBufferFree);
    setPreview(button, [] {
        return Preview{buildPacket(command(CommandId::FreeSpace), {}), {}, {}};
    });
}

void SystemPanel::readBufferFree()
{
    // Checked before the query clears the input: it may hold another exchange's answer.
    if (!m_sender.mayWrite())
        return;
    auto* query = new bitmap::QueryRun(m_sender.link(), CommandId::FreeSpace,
                                       link::SerialLink::InputDuringWait::Blocked, this);
    connect(query, &bitmap::QueryRun::finished, this, [this, query](bitmap::QueryRun::End how) {
        if (how == bitmap::QueryRun::End::Answered)
            m_freeSpace->setText(u' ' + QString::number(query->answer().freeBytes));
        else if (how == bitmap::QueryRun::End::NoAnswer)
            m_sender.say(base::ui("모듈이 답하지 않았습니다 (Read Buffer Free). "
                                  "연결과 전원, 통신 속도를 확인하십시오."));
        // Nothing sent or the port lost has been reported already.
    });
    query->start();
}

void SystemPanel::buildBaudFrame()
{
    auto* frame =
        addGroup(this, "Frame5", base::ui("RS232 BaudRate 선택"), {kButtonLeft, 3720, 3375, 2295});
    // Two columns of five, rising from top to bottom: 2400 to 28800, then 38400 to 230400.
    for (const protocol::BaudOption& o : protocol::kBaudOptions) {
        auto* option = new QRadioButton(QString::number(o.rate), frame);
        option->setObjectName(QStringLiteral("optBaud"));
        option->setProperty("index", o.index);
        option->setAccessibleName(option->text());
        option->setEnabled(o.selectable);
        placeTwips(option, o.index < 5 ? 240 : 1800, 360 + (o.index % 5) * 360, 1335, 300);
        m_optBaud.addButton(option, o.index);
        setPreview(option, [this, o] { return baudPreview(o, m_baudInForce); });
    }
    m_optBaud.button(m_baudInForce)->setChecked(true);
    // An option acts when it becomes checked, whoever checks it: the mouse, the keyboard or
    // a screen reader's toggle action. The panel's own return to the rate in force after a
    // refusal checks that rate's option, which sends nothing.
    connect(&m_optBaud, &QButtonGroup::idToggled, this, &SystemPanel::onBaudToggled);
}

void SystemPanel::onBaudToggled(int index, bool checked)
{
    if (!checked || index == m_baudInForce)
        return;
    // Refused like any control, and the option in force is shown again, as after a rate
    // the port refuses.
    if (!m_sender.mayWrite()) {
        m_optBaud.button(m_baudInForce)->setChecked(true);
        return;
    }
    m_sender.link().chooseBaudRate(baudOption(index)->rate,
                                   buildPacket(command(CommandId::BaudRate), {index}));
}

void SystemPanel::onBaudChosen(qint32 rate)
{
    m_baudInForce = baudIndexOf(rate);
    if (QAbstractButton* option = m_optBaud.button(m_baudInForce))
        option->setChecked(true);
}

void SystemPanel::onBaudRefused(qint32)
{
    m_optBaud.button(m_baudInForce)->setChecked(true);
}

} // namespace velix::panels
