/*
 * Builds the system panel's baud-rate options and keeps them in step with the serial link,
 * starting from the link's start rate. A click on another rate hands the link that rate's index
 * together with the rate command's packet, and the panel then waits for the link's signals.
 * baudRateChosen makes that index the rate in force and checks its option; baudRateRefused checks
 * the option of the rate still in force again, which undoes the click.
 */
#include "SystemPanel.h"

#include "BaudRates.h"
#include "Packet.h"
#include "PacketSender.h"
#include "SerialLink.h"
#include "Twips.h"

#include <QGroupBox>
#include <QRadioButton>

namespace velix::protocol {

SystemPanel::SystemPanel(PacketSender& sender, QWidget* parent)
    : QFrame(parent), m_sender(sender), m_baudInForce(link::kStartBaudIndex)
{
    setObjectName(QStringLiteral("fraSystem"));
    setAccessibleName(QStringLiteral("시스템 설정"));
    buildBaudFrame();
    link::SerialLink& serial = m_sender.link();
    connect(&serial, &link::SerialLink::baudRateChosen, this, &SystemPanel::onBaudChosen);
    connect(&serial, &link::SerialLink::baudRateRefused, this, &SystemPanel::onBaudRefused);
}

void SystemPanel::buildBaudFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("RS232 BaudRate 선택"), this);
    frame->setObjectName(QStringLiteral("Frame5"));
    placeTwips(frame, 240, 4440, 3375, 2295);
    // Two columns of five, rising from top to bottom: 2400 to 28800, then 38400 to 230400.
    for (const link::BaudOption& o : link::kBaudOptions) {
        auto* option = new QRadioButton(QString::number(o.rate), frame);
        option->setObjectName(QStringLiteral("optBaud"));
        option->setProperty("index", o.index);
        option->setAccessibleName(option->text());
        option->setEnabled(o.selectable);
        // Indexes 0 to 4 go in the left column and 5 to 9 in the right one; index 7 sits at x
        // 1800, y 360 + 2·360 = 1080.
        placeTwips(option, o.index < 5 ? 240 : 1800, 360 + (o.index % 5) * 360, 1335, 300);
        m_optBaud.addButton(option, o.index);
    }
    m_optBaud.button(m_baudInForce)->setChecked(true);
    connect(&m_optBaud, &QButtonGroup::idClicked, this, &SystemPanel::onBaudClicked);
}

void SystemPanel::onBaudClicked(int index)
{
    // Clicking the option already in force sends nothing.
    if (index == m_baudInForce)
        return;
    m_sender.link().chooseBaudRate(index, buildPacket(command("RS"), {index}));
}

void SystemPanel::onBaudChosen(int index)
{
    m_baudInForce = index;
    m_optBaud.button(index)->setChecked(true);
}

void SystemPanel::onBaudRefused(int)
{
    m_optBaud.button(m_baudInForce)->setChecked(true);
}

} // namespace velix::protocol
