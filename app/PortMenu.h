// SPDX-License-Identifier: MIT
#pragma once

#include "link/PortCandidates.h"

#include <QList>
#include <QMenu>
#include <QString>

namespace velix::link {
class SerialLink;
}

namespace velix::app {

// A virtual module that announces itself in the runtime folder.
struct VirtualModule
{
    QString link;   // $XDG_RUNTIME_DIR/velix-emulator-N
    QString device; // the pseudo-terminal it leads to
};

// The virtual modules announced in `folder` whose terminal is there, by their numbers. A link
// left behind by an emulator that was killed leads nowhere and is passed over; so is every
// link that is not the user's own, leads to anything but a pseudo-terminal, or lies in a
// folder that others may write to. The menu and the start both list through here.
QList<VirtualModule> runningEmulators(const QString& folder);

// A port named with what the system knows of it: "/dev/ttyUSB0 (FT232R USB UART, FTDI,
// usb-FTDI_FT232R_A1-if00-port0)".
QString portLabel(const link::PortInfo& port);

// The port menu under the status bar's port: the system's serial ports, the running virtual
// modules, and an entry to type any path. The port in use is ticked.
class PortMenu : public QMenu
{
    Q_OBJECT
public:
    explicit PortMenu(link::SerialLink& link, QWidget* parent = nullptr);

signals:
    void chosen(const QString& port);

private:
    void fill();
    void addPort(const QString& label, const QString& port);
    void askForPath();

    link::SerialLink& m_link;
};

} // namespace velix::app
