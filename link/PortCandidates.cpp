// SPDX-License-Identifier: MIT
#include "link/PortCandidates.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSerialPortInfo>

#include <algorithm>

namespace velix::link {

namespace {

bool isPseudoTerminal(const QString& path)
{
    return path.startsWith(QStringLiteral("/dev/pts/"));
}

// A pseudo-terminal is handed to the next program that asks, often a shell's terminal: the one
// remembered counts only while a virtual module announces it, so the panel never opens (and
// sets the line mode of) somebody's terminal.
bool rememberedIsThere(const StartScene& scene)
{
    const QString& port = scene.remembered;
    if (port.isEmpty())
        return false;
    if (scene.emulators.contains(port))
        return true;
    const bool listed = std::any_of(scene.ports.begin(), scene.ports.end(), [&](const PortInfo& p) {
        return p.path == port || p.byId == port;
    });
    return listed || (scene.rememberedExists && !isPseudoTerminal(port));
}

// The /dev/serial/by-id/ name of each device it names.
QHash<QString, QString> byIdNames()
{
    QHash<QString, QString> names;
    const QDir folder(QStringLiteral("/dev/serial/by-id"));
    for (const QFileInfo& link : folder.entryInfoList(QDir::System | QDir::Files))
        names.insert(link.canonicalFilePath(), link.absoluteFilePath());
    return names;
}

} // namespace

QString firstSerialPort()
{
#ifdef Q_OS_WIN
    return QStringLiteral("COM1");
#else
    return QStringLiteral("/dev/ttyS0");
#endif
}

QStringList startCandidates(const StartScene& scene)
{
    if (!scene.requested.isEmpty())
        return {scene.requested};
    QStringList candidates;
    if (rememberedIsThere(scene))
        candidates << scene.remembered;
    // Sorted by path, so the choice does not depend on the order in which the system happened
    // to find the adapters.
    QStringList usb;
    for (const PortInfo& p : scene.ports) {
        if (p.usb)
            usb << p.path;
    }
    usb.sort();
    if (!usb.isEmpty())
        candidates << usb.front();
    // A running virtual module has said where it is; the first serial port is only a guess.
    if (!scene.emulators.isEmpty())
        candidates << scene.emulators.front();
    candidates << firstSerialPort();
    candidates.removeDuplicates();
    return candidates;
}

QList<PortInfo> systemPortInfos()
{
    const QHash<QString, QString> byId = byIdNames();
    QList<PortInfo> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString path = info.systemLocation();
        ports.append({path, info.description(), info.manufacturer(),
                      byId.value(QFileInfo(path).canonicalFilePath()), info.hasVendorIdentifier()});
    }
    std::sort(ports.begin(), ports.end(),
              [](const PortInfo& a, const PortInfo& b) { return a.path < b.path; });
    return ports;
}

} // namespace velix::link
