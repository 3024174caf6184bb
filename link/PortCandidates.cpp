#include "link/PortCandidates.h"

#include <algorithm>

namespace velix::link {

QString firstSerialPort()
{
#ifdef Q_OS_WIN
    return QStringLiteral("COM1");
#else
    return QStringLiteral("/dev/ttyS0");
#endif
}

QStringList startCandidates(const QString& requested, const QList<QSerialPortInfo>& ports)
{
    if (!requested.isEmpty())
        return {requested};
    QStringList candidates{firstSerialPort()};
    // A USB adapter tells its vendor; sort by name so the choice does not depend on
    // the order in which the system happened to find them.
    QList<QSerialPortInfo> usb;
    std::copy_if(ports.begin(), ports.end(), std::back_inserter(usb),
                 [](const QSerialPortInfo& p) { return p.hasVendorIdentifier(); });
    std::sort(usb.begin(), usb.end(), [](const QSerialPortInfo& a, const QSerialPortInfo& b) {
        return a.systemLocation() < b.systemLocation();
    });
    if (!usb.isEmpty())
        candidates << usb.front().systemLocation();
    return candidates;
}

} // namespace velix::link
