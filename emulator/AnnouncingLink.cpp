// SPDX-License-Identifier: MIT
#include "emulator/AnnouncingLink.h"

#include "base/UiText.h"
#include "emulator/SystemError.h"
#include "protocol/Announcement.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <unistd.h>

namespace velix::emulator {

namespace {

// Far more emulators than anyone runs at once; it only bounds the search.
constexpr int kMostAnnouncements = 1000;

} // namespace

// symlink() makes the name or fails with EEXIST in one step, so two emulators starting
// together never take the same number.
base::Result<void> AnnouncingLink::announce(const QString& device)
{
    withdraw();
    if (m_folder.isEmpty())
        return {};
    const QByteArray target = QFile::encodeName(device);
    for (int number = 1; number <= kMostAnnouncements; ++number) {
        const QString path =
            QDir(m_folder).filePath(protocol::announcementPrefix() + QString::number(number));
        if (::symlink(target.constData(), QFile::encodeName(path).constData()) == 0) {
            m_path = path;
            m_device = device;
            return {};
        }
        if (errno != EEXIST) {
            return base::fail(
                systemError(base::ui("%1 에 알림 링크를 만들 수 없습니다").arg(m_folder), errno));
        }
    }
    return base::fail(base::ui("%1 에 알림 링크의 빈 번호가 없습니다.").arg(m_folder));
}

void AnnouncingLink::withdraw()
{
    if (m_path.isEmpty())
        return;
    const QString link = std::exchange(m_path, {});
    // A link that no longer leads to our terminal is somebody else's now.
    if (QFile::symLinkTarget(link) == m_device)
        ::unlink(QFile::encodeName(link).constData());
}

} // namespace velix::emulator
