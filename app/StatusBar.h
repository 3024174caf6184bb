// SPDX-License-Identifier: MIT
#pragma once

#include "link/PortDevice.h"

#include <QStatusBar>

class QPushButton;

namespace velix::link {
class PortWatcher;
class SerialLink;
} // namespace velix::link

namespace velix::app {

class OneLineLabel;
class PortButton;
class PortMenu;

// The line under the window: what the user was last told (a refusal, an error, a
// confirmation, in words an engineer at the bench can act on), what the control under the
// mouse or focus would send, and which port is open at what settings (or that none is). A
// click on the port opens the port menu.
//
// What the user was told stays until the next message replaces it, or the user's next
// sending action clears it: a write while no exchange holds the link, or the start of an
// exchange. A preview never touches it; it has a slot of its own to the right, shown only
// while there is a preview. While the link is held for the module to give up something left
// unfinished, the time left stands in front of it.
class StatusBar : public QStatusBar
{
    Q_OBJECT
public:
    StatusBar(link::SerialLink& link, link::PortWatcher& watcher, QWidget* parent = nullptr);

    QString portText() const;
    // What the user was told last, while it stands; empty when nothing does.
    QString message() const;
    void say(const QString& message);
    // What a control would send, in the preview slot; empty hides the slot.
    QString preview() const;
    void showPreview(const QString& text);
    // Opens and closes the traffic monitor; the main window connects it.
    QPushButton* monitorButton() const { return m_monitorButton; }
    // Opens and closes the expected screen; the main window connects it.
    QPushButton* expectedScreenButton() const { return m_expectedButton; }
    // Opens the screen editor; the main window connects it.
    QPushButton* editorButton() const { return m_editorButton; }
    PortMenu* portMenu() const { return m_portMenu; }
    PortButton* portButton() const { return m_port; }
    // Offers the other language; whoever builds the window connects it.
    QPushButton* languageButton() const { return m_languageButton; }
    // Opens the About box; the main window connects it.
    QPushButton* aboutButton() const { return m_aboutButton; }
    // Opens `port` as the user asked and says how it went; portChosen follows when it opened.
    void choosePort(const QString& port);

signals:
    // The user chose this port and it opened: the one to remember.
    void portChosen(const QString& port);
    // Every message as it is said, for the traffic monitor's record.
    void told(const QString& message);

private:
    void refresh();
    void onOpenFailed(const QString& name, const link::PortError& error);
    void onLost(const QString& name, const link::PortError& error);
    void onBaudRefused(qint32 rate, const QString& reason);
    void dropMessage();
    // What the user was told, after the hold's time left while there is one.
    void showMessage();

    link::SerialLink& m_link;
    link::PortWatcher& m_watcher;
    OneLineLabel* m_message;
    OneLineLabel* m_preview;
    PortButton* m_port;
    PortMenu* m_portMenu;
    QPushButton* m_monitorButton;
    QPushButton* m_expectedButton;
    QPushButton* m_editorButton;
    QPushButton* m_languageButton;
    QPushButton* m_aboutButton;
    QString m_whyClosed; // why no port is open, when we know
    QString m_said;      // what the user was told last, while it stands
};

} // namespace velix::app
