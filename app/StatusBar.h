#pragma once

#include "link/PortDevice.h"

#include <QStatusBar>

class QPushButton;
class QToolButton;

namespace velix::link {
class PortWatcher;
class SerialLink;
} // namespace velix::link

namespace velix::app {

class PortMenu;

// The line under the window: which port is open and at what settings (or that none is),
// and the last thing that went wrong, in words an engineer at the bench can act on. A click
// on the port opens the port menu.
class StatusBar : public QStatusBar
{
    Q_OBJECT
public:
    StatusBar(link::SerialLink& link, link::PortWatcher& watcher, QWidget* parent = nullptr);

    QString portText() const;
    void say(const QString& message);
    // Opens and closes the traffic monitor; the main window connects it.
    QPushButton* monitorButton() const { return m_monitorButton; }
    PortMenu* portMenu() const { return m_portMenu; }
    // Offers the other language; whoever builds the window connects it.
    QPushButton* languageButton() const { return m_languageButton; }
    // Opens `port` as the user asked and says how it went; portChosen follows when it opened.
    void choosePort(const QString& port);

signals:
    // The user chose this port and it opened: the one to remember.
    void portChosen(const QString& port);

private:
    void refresh();
    void onOpenFailed(const QString& name, const link::PortError& error);
    void onLost(const QString& name, const link::PortError& error);
    void onBaudRefused(qint32 rate, const QString& reason);

    link::SerialLink& m_link;
    link::PortWatcher& m_watcher;
    QToolButton* m_port;
    PortMenu* m_portMenu;
    QPushButton* m_monitorButton;
    QPushButton* m_languageButton;
    QString m_whyClosed; // why no port is open, when we know
};

// What a port error on `port` means to the user, and what to do about it.
QString describe(const link::PortError& error, const QString& port);

} // namespace velix::app
