// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace velix::link {

class SerialLink;

// Keeps an eye on the system's serial ports: says when an adapter comes or goes, and when the
// link has lost its port, opens the same port again as soon as it is back (an adapter plugged
// in again, an emulator restarted under the same link path). It polls once a second: cheap,
// and it needs nothing from the system beyond the port list.
class PortWatcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 1000;

    explicit PortWatcher(SerialLink& link, QObject* parent = nullptr);

    // The serial ports the system has now, by their device paths.
    static QStringList systemPorts();
    const QStringList& ports() const { return m_ports; }
    // Forgets the lost port: the user chose another, or closed it on purpose.
    void forgetLostPort() { m_lostPort.clear(); }
    // Runs one round now, as the timer would (for tests that should not wait).
    void poll();

signals:
    void portsChanged(const QStringList& ports);
    void reopened(const QString& port);

private:
    void tryReopen();

    SerialLink& m_link;
    QTimer m_timer;
    QStringList m_ports;
    QString m_lostPort;
};

} // namespace velix::link
