#pragma once

#include "link/PortDevice.h"

#include <QStatusBar>

class QMenu;
class QPushButton;
class QToolButton;

namespace velix::link {
class PortWatcher;
class SerialLink;
} // namespace velix::link

namespace velix::app {

// The line under the window: which port is open and at what settings (or that none is),
// and the last thing that went wrong, in words an engineer at the bench can act on. A click
// on the port lists the serial ports the system has now and opens the one chosen.
class StatusBar : public QStatusBar
{
    Q_OBJECT
public:
    StatusBar(link::SerialLink& link, link::PortWatcher& watcher, QWidget* parent = nullptr);

    QString portText() const;
    void say(const QString& message);
    // Opens and closes the traffic monitor; the main window connects it.
    QPushButton* monitorButton() const { return m_monitorButton; }

private:
    void refresh();
    void onOpenFailed(const QString& name, const link::PortError& error);
    void onLost(const QString& name, const link::PortError& error);
    void onBaudRefused(qint32 rate, const QString& reason);
    void fillPortMenu();
    void choosePort(const QString& port);

    link::SerialLink& m_link;
    link::PortWatcher& m_watcher;
    QToolButton* m_port;
    QMenu* m_portMenu;
    QPushButton* m_monitorButton;
    QString m_whyClosed; // why no port is open, when we know
};

// What a port error means to the user.
QString describe(const link::PortError& error);

} // namespace velix::app
