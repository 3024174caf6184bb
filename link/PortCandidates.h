#pragma once

#include <QList>
#include <QSerialPortInfo>
#include <QStringList>

namespace velix::link {

// The ports to try at start, in order: the one named on the command line alone; otherwise
// the platform's first serial port, then the first USB serial adapter the system lists.
QStringList startCandidates(const QString& requested, const QList<QSerialPortInfo>& ports);

// The platform's first serial port: /dev/ttyS0, or COM1 on Windows.
QString firstSerialPort();

} // namespace velix::link
