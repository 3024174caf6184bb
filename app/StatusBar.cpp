#include "StatusBar.h"

#include "BaudRates.h"
#include "SerialLink.h"

#include <QLabel>

namespace velix::app {

QString describe(const link::PortError& error)
{
    using Kind = link::PortError::Kind;
    switch (error.kind) {
    case Kind::NotFound:
        return QStringLiteral("장치가 없습니다");
    case Kind::InUse:
        return QStringLiteral("다른 프로그램이 쓰고 있거나 열 권한이 없습니다");
    case Kind::Lost:
        return QStringLiteral("연결이 끊어졌습니다. 케이블이나 어댑터를 확인하십시오");
    case Kind::Other:
        break;
    }
    return error.detail.isEmpty() ? QStringLiteral("열 수 없습니다") : error.detail;
}

StatusBar::StatusBar(link::SerialLink& link, QWidget* parent)
    : QStatusBar(parent), m_link(link), m_port(new QLabel(this))
{
    setObjectName(QStringLiteral("statusBar"));
    m_port->setObjectName(QStringLiteral("portStatus"));
    addPermanentWidget(m_port);
    connect(&m_link, &link::SerialLink::stateChanged, this, &StatusBar::refresh);
    connect(&m_link, &link::SerialLink::openFailed, this, &StatusBar::onOpenFailed);
    connect(&m_link, &link::SerialLink::lost, this, &StatusBar::onLost);
    connect(&m_link, &link::SerialLink::baudRateRefused, this, &StatusBar::onBaudRefused);
    connect(&m_link, &link::SerialLink::writeRefused, this,
            [this] { say(QStringLiteral("열린 포트가 없어 모듈에 보내지 못했습니다.")); });
    connect(&m_link, &link::SerialLink::baudRateChosen, this, [this](int index) {
        say(QStringLiteral("통신 속도를 %1 bps로 바꾸었습니다.")
                .arg(link::baudOption(index)->rate));
    });
    refresh();
}

QString StatusBar::portText() const
{
    return m_port->text();
}

void StatusBar::say(const QString& message)
{
    showMessage(message);
}

void StatusBar::refresh()
{
    if (m_link.isOpen()) {
        m_whyClosed.clear();
        m_port->setText(QStringLiteral("포트 %1 열림 · %2")
                            .arg(m_link.portName(), link::lineSettings(m_link.baudRate())));
    } else if (m_whyClosed.isEmpty()) {
        m_port->setText(QStringLiteral("열린 포트 없음"));
    } else {
        m_port->setText(QStringLiteral("열린 포트 없음 · %1").arg(m_whyClosed));
    }
}

void StatusBar::onOpenFailed(const QString& name, const link::PortError& error)
{
    m_whyClosed = QStringLiteral("%1: %2").arg(name, describe(error));
    refresh();
}

void StatusBar::onLost(const QString& name, const link::PortError& error)
{
    m_whyClosed = QStringLiteral("%1 끊김").arg(name);
    refresh();
    say(QStringLiteral("포트 %1: %2. 진행 중이던 통신은 멈췄습니다.").arg(name, describe(error)));
}

void StatusBar::onBaudRefused(int index, const QString& reason)
{
    say(QStringLiteral("포트가 %1 bps로 바꾸기를 거부했습니다(%2). %3 bps를 그대로 씁니다. "
                       "모듈에는 속도 변경 명령이 이미 갔으니 모듈을 다시 켜야 할 수 있습니다.")
            .arg(link::baudOption(index)->rate)
            .arg(reason)
            .arg(m_link.baudRate()));
}

} // namespace velix::app
