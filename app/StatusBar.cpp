// SPDX-License-Identifier: MIT
#include "app/StatusBar.h"

#include "app/InputBlocker.h"
#include "app/OneLineLabel.h"
#include "app/PortButton.h"
#include "app/PortMenu.h"
#include "base/Language.h"
#include "base/UiText.h"
#include "link/PortProblem.h"
#include "link/PortWatcher.h"
#include "link/SerialLink.h"
#include "protocol/BaudRates.h"

#include <QPushButton>

namespace velix::app {

using link::describe;

StatusBar::StatusBar(link::SerialLink& link, link::PortWatcher& watcher, QWidget* parent)
    : QStatusBar(parent), m_link(link), m_watcher(watcher), m_message(new OneLineLabel(this)),
      m_preview(new OneLineLabel(this)), m_port(new PortButton(this)),
      m_portMenu(new PortMenu(link, this))
{
    setObjectName(QStringLiteral("statusBar"));
    // Permanent widgets, all of them: QStatusBar's own temporary message (which a status tip
    // would write) hides the others, and what the user was told must not go that way.
    m_message->setObjectName(QStringLiteral("statusMessage"));
    addPermanentWidget(m_message, 3);
    m_preview->setObjectName(QStringLiteral("statusPreview"));
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_preview->setFrameShadow(QFrame::Sunken);
    m_preview->hide();
    m_preview->keepStart();
    addPermanentWidget(m_preview, 2);
    m_port->setObjectName(QStringLiteral("portStatus"));
    m_port->setAutoRaise(true);
    m_port->setPopupMode(QToolButton::InstantPopup);
    m_port->setMenu(m_portMenu);
    connect(m_portMenu, &PortMenu::chosen, this, &StatusBar::choosePort);
    connect(&m_watcher, &link::PortWatcher::reopened, this, [this](const QString& port) {
        say(base::ui("포트 %1이(가) 돌아와 다시 열었습니다.").arg(port));
    });
    addPermanentWidget(m_port);
    m_monitorButton = new QPushButton(base::ui("통신 모니터"), this);
    m_monitorButton->setObjectName(QStringLiteral("cmdTrafficMonitor"));
    InputBlocker::markSendFree(m_monitorButton);
    addPermanentWidget(m_monitorButton);
    m_expectedButton = new QPushButton(base::ui("예상 화면"), this);
    m_expectedButton->setObjectName(QStringLiteral("cmdExpectedScreen"));
    InputBlocker::markSendFree(m_expectedButton);
    addPermanentWidget(m_expectedButton);
    m_editorButton = new QPushButton(base::ui("화면 편집기"), this);
    m_editorButton->setObjectName(QStringLiteral("cmdScreenEditor"));
    InputBlocker::markSendFree(m_editorButton);
    addPermanentWidget(m_editorButton);
    // Named in the language it offers, so a user who cannot read the window finds it.
    m_languageButton = new QPushButton(base::Language::otherName(), this);
    m_languageButton->setObjectName(QStringLiteral("cmdLanguage"));
    m_languageButton->setToolTip(base::ui("화면의 언어를 바꿉니다. 입력한 내용은 그대로 남고, 고른 "
                                          "언어는 다음 실행에도 쓰입니다."));
    addPermanentWidget(m_languageButton);
    // The program, its version and licence; the main window connects it, with F1.
    m_aboutButton = new QPushButton(base::ui("정보"), this);
    m_aboutButton->setObjectName(QStringLiteral("cmdAbout"));
    m_aboutButton->setAccessibleName(base::ui("프로그램 정보"));
    InputBlocker::markSendFree(m_aboutButton);
    addPermanentWidget(m_aboutButton);
    connect(&m_link, &link::SerialLink::stateChanged, this, &StatusBar::refresh);
    connect(&m_link, &link::SerialLink::openFailed, this, &StatusBar::onOpenFailed);
    connect(&m_link, &link::SerialLink::lost, this, &StatusBar::onLost);
    connect(&m_link, &link::SerialLink::baudRateRefused, this, &StatusBar::onBaudRefused);
    connect(&m_link, &link::SerialLink::writeRefused, this,
            [this] { say(base::ui("열린 포트가 없어 모듈에 보내지 못했습니다.")); });
    connect(&m_link, &link::SerialLink::baudRateChosen, this,
            [this](qint32 rate) { say(base::ui("통신 속도를 %1 bps로 바꾸었습니다.").arg(rate)); });
    // Bytes written outside an exchange are the user's own sending; an exchange's writes are
    // its own business, and what it says on the way stays until it is over.
    connect(&m_link, &link::SerialLink::traffic, this, [this](link::Direction direction) {
        if (direction == link::Direction::Out && !m_link.isBusy())
            dropMessage();
    });
    connect(&m_link, &link::SerialLink::busyChanged, this, [this](bool busy) {
        if (busy)
            dropMessage();
    });
    connect(&m_link.quietHold(), &link::QuietHold::changed, this, &StatusBar::showMessage);
    connect(&m_link.quietHold(), &link::QuietHold::ended, this, &StatusBar::showMessage);
    refresh();
}

QString StatusBar::portText() const
{
    return m_port->text();
}

QString StatusBar::message() const
{
    return m_message->text();
}

void StatusBar::say(const QString& message)
{
    m_said = message;
    showMessage();
    emit told(message);
}

void StatusBar::dropMessage()
{
    m_said.clear();
    showMessage();
}

void StatusBar::showMessage()
{
    const link::QuietHold& hold = m_link.quietHold();
    if (!hold.isActive())
        m_message->setText(m_said);
    else if (m_said.isEmpty())
        m_message->setText(hold.text());
    else
        m_message->setText(hold.text() + QStringLiteral(" · ") + m_said);
}

QString StatusBar::preview() const
{
    return m_preview->text();
}

void StatusBar::showPreview(const QString& text)
{
    m_preview->setText(text);
    m_preview->setVisible(!text.isEmpty());
}

void StatusBar::refresh()
{
    if (m_link.isOpen()) {
        m_whyClosed.clear();
        m_port->setText(base::ui("포트 %1 열림 · %2")
                            .arg(m_link.portName(), protocol::lineSettings(m_link.baudRate())));
    } else if (m_whyClosed.isEmpty()) {
        m_port->setText(base::ui("열린 포트 없음"));
    } else {
        m_port->setText(base::ui("열린 포트 없음 · %1").arg(m_whyClosed));
    }
    // The whole text, which the button may show cut.
    m_port->setToolTip(m_port->text() + u'\n' + base::ui("눌러서 포트를 고릅니다"));
}

void StatusBar::choosePort(const QString& port)
{
    // The menu is a window of its own, which the input blocker does not hold: an exchange
    // under way would go on over the new port.
    if (m_link.isBusy()) {
        say(base::ui("모듈과 주고받는 중이라 포트를 바꾸지 않았습니다."));
        return;
    }
    m_watcher.forgetLostPort();
    if (!m_link.open(port))
        return;
    say(base::ui("포트 %1을(를) 열었습니다 (%2).")
            .arg(port, protocol::lineSettings(m_link.baudRate())));
    emit portChosen(port);
}

void StatusBar::onOpenFailed(const QString& name, const link::PortError& error)
{
    m_whyClosed = QStringLiteral("%1: %2").arg(name, describe(error, name));
    refresh();
}

void StatusBar::onLost(const QString& name, const link::PortError& error)
{
    m_whyClosed = base::ui("%1 끊김").arg(name);
    refresh();
    say(base::ui("포트 %1: %2. 진행 중이던 통신은 멈췄습니다.").arg(name, describe(error, name)));
}

void StatusBar::onBaudRefused(qint32 rate, const QString& reason)
{
    say(base::ui("포트가 %1 bps로 바꾸기를 거부했습니다(%2). %3 bps를 그대로 씁니다. "
                 "모듈에는 속도 변경 명령이 이미 갔으니 모듈을 다시 켜야 할 수 있습니다.")
            .arg(rate)
            .arg(reason)
            .arg(m_link.baudRate()));
}

} // namespace velix::app
