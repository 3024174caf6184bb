// SPDX-License-Identifier: MIT
#include "link/PortWatcher.h"

#include "link/SerialLink.h"

#include <QFileInfo>
#include <QSerialPortInfo>

namespace velix::link {

PortWatcher::PortWatcher(SerialLink& link, QObject* parent)
    : QObject(parent), m_link(link), m_ports(systemPorts())
{
    connect(&m_link, &SerialLink::lost, this,
            [this](const QString& name, const PortError&) { m_lostPort = name; });
    connect(&m_link, &SerialLink::stateChanged, this, [this] {
        if (m_link.isOpen())
            m_lostPort.clear();
    });
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &PortWatcher::poll);
    m_timer.start();
}

QStringList PortWatcher::systemPorts()
{
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports << info.systemLocation();
    ports.sort();
    return ports;
}

void PortWatcher::poll()
{
    // While an exchange runs on an open port the list can wait: reading it takes a few
    // milliseconds on the UI thread, enough to hold up the answer to a download block.
    if (m_link.isBusy() && m_link.isOpen())
        return;
    const QStringList now = systemPorts();
    if (now != m_ports) {
        m_ports = now;
        emit portsChanged(m_ports);
    }
    tryReopen();
}

// Only a port that is there again is tried, so a missing adapter costs no failed opens and
// no messages.
void PortWatcher::tryReopen()
{
    if (m_lostPort.isEmpty() || m_link.isOpen())
        return;
    const bool present = m_ports.contains(m_lostPort) || QFileInfo::exists(m_lostPort);
    if (!present)
        return;
    const QString port = m_lostPort;
    if (m_link.open(port)) {
        m_lostPort.clear();
        emit reopened(port);
    }
}

} // namespace velix::link
