// SPDX-License-Identifier: MIT
#include "app/PortMenu.h"

#include "base/UiText.h"
#include "link/AnnouncementTrust.h"
#include "link/SerialLink.h"
#include "protocol/Announcement.h"

#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QRegularExpression>

#include <algorithm>

namespace velix::app {

QList<VirtualModule> runningEmulators(const QString& folder)
{
    // A folder that fails the privacy check yields no modules at all, before any entry is read.
    if (!link::isPrivateFolder(folder))
        return {};
    // Matches names that are the announcement prefix followed by digits only; the prefix is
    // escaped so any pattern characters in it count literally, and the digits are captured as the
    // module's number.
    const QRegularExpression name(
        QStringLiteral("^%1(\\d+)$")
            .arg(QRegularExpression::escape(protocol::announcementPrefix())));
    QList<std::pair<int, VirtualModule>> found;
    const QDir dir(folder);
    // System as well as Files is asked for, so special entries are listed too, not only regular
    // files.
    for (const QFileInfo& entry : dir.entryInfoList(QDir::System | QDir::Files)) {
        const QRegularExpressionMatch match = name.match(entry.fileName());
        if (!match.hasMatch())
            continue;
        // An empty result passes the entry over.
        const QString device = link::ownLinkToPseudoTerminal(entry.absoluteFilePath());
        if (!device.isEmpty())
            found.append({match.captured(1).toInt(), {entry.absoluteFilePath(), device}});
    }
    // Sorted by the captured number, not by name: modules 10 and 2 come out as 2 then 10, where
    // name order would put 10 first.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<VirtualModule> modules;
    for (const auto& [number, module] : std::as_const(found))
        modules.append(module);
    return modules;
}

QString portLabel(const link::PortInfo& port)
{
    // Description, manufacturer and the by-id file name, each kept once and only if not empty; a
    // manufacturer equal to the description shows a single time.
    QStringList known;
    for (const QString& part :
         {port.description, port.manufacturer, QFileInfo(port.byId).fileName()}) {
        if (!part.isEmpty() && !known.contains(part))
            known << part;
    }
    // With nothing known the label is the bare path; otherwise the path with the known parts in
    // brackets, joined by commas.
    return known.isEmpty()
               ? port.path
               : QStringLiteral("%1 (%2)").arg(port.path, known.join(QStringLiteral(", ")));
}

PortMenu::PortMenu(link::SerialLink& link, QWidget* parent) : QMenu(parent), m_link(link)
{
    setObjectName(QStringLiteral("portMenu"));
    // The list is rebuilt just before every showing rather than once.
    connect(this, &QMenu::aboutToShow, this, &PortMenu::fill);
}

// Read afresh on each opening: adapters and emulators come and go. The port in use is listed
// even where nothing else names it (a path typed in, the emulator's --link name).
void PortMenu::fill()
{
    // Drops the previous opening's actions before building anew.
    clear();
    const QList<link::PortInfo> ports = link::systemPortInfos();
    const QList<VirtualModule> modules = runningEmulators(protocol::announcementFolder());
    const QString current = m_link.portName();
    const bool listed =
        std::any_of(ports.begin(), ports.end(), [&](const auto& p) { return p.path == current; }) ||
        std::any_of(modules.begin(), modules.end(),
                    [&](const auto& m) { return m.device == current; });
    // The port in use, when neither the system nor an emulator names it, goes first with its path
    // as its label.
    if (!current.isEmpty() && !listed)
        addPort(current, current);
    for (const link::PortInfo& port : ports)
        addPort(portLabel(port), port.path);
    for (const VirtualModule& module : modules)
        addPort(base::ui("VELIX 에뮬레이터 (%1)").arg(module.device), module.device);
    // The disabled note appears only when there is no port in use, no system port and no emulator.
    if (current.isEmpty() && ports.isEmpty() && modules.isEmpty())
        addAction(base::ui("직렬 포트가 없습니다"))->setEnabled(false);
    addSeparator();
    QAction* typed = addAction(base::ui("경로 입력…"));
    typed->setObjectName(QStringLiteral("portPathEntry"));
    connect(typed, &QAction::triggered, this, &PortMenu::askForPath);
}

void PortMenu::addPort(const QString& label, const QString& port)
{
    QAction* action = addAction(label);
    action->setCheckable(true);
    // Ticked only while the link is open and its name equals this entry's port.
    action->setChecked(m_link.isOpen() && port == m_link.portName());
    // The port is captured by value, so each action emits its own path.
    connect(action, &QAction::triggered, this, [this, port] { emit chosen(port); });
}

void PortMenu::askForPath()
{
    bool ok = false;
    const QString path =
        QInputDialog::getText(parentWidget(), base::ui("포트 경로"),
                              base::ui("열 포트의 경로 (예: /dev/pts/3, 심볼릭 링크):"),
                              QLineEdit::Normal, m_link.portName(), &ok);
    // Cancel or a blank entry emits nothing; the path is sent trimmed of surrounding spaces.
    if (ok && !path.trimmed().isEmpty())
        emit chosen(path.trimmed());
}

} // namespace velix::app
