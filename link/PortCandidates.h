// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velix::link {

// What the system knows of one serial port.
struct PortInfo
{
    QString path;         // /dev/ttyUSB0, COM3
    QString description;  // what the driver calls it, e.g. "FT232R USB UART"
    QString manufacturer; // the adapter's maker
    QString byId;         // its /dev/serial/by-id/ name, where the system made one
    bool usb = false;     // the system knows its vendor: a USB serial adapter
};

// Everything the start of the panel looks at to choose its port.
struct StartScene
{
    QString requested;             // --port
    QString remembered;            // the port chosen last time
    bool rememberedExists = false; // its path is there now (a device, a symbolic link)
    QList<PortInfo> ports;         // the system's serial ports
    QStringList emulators;         // the devices of the virtual modules running now, in order
};

// The ports to try at start, in order: the one named on the command line alone; otherwise
// the port chosen last time when it is there now, the first USB serial adapter, the first
// virtual module that announces itself, and only then the platform's first serial port
// (/dev/ttyS0 opens on most Linux PCs even with no UART behind it, so it comes last).
QStringList startCandidates(const StartScene& scene);

// The platform's first serial port: /dev/ttyS0, or COM1 on Windows.
QString firstSerialPort();

// The serial ports the system has now, sorted by path.
QList<PortInfo> systemPortInfos();

} // namespace velix::link
