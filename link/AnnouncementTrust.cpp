// SPDX-License-Identifier: MIT
#include "link/AnnouncementTrust.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velix::link {

#ifdef Q_OS_UNIX

bool isPrivateFolder(const QString& folder)
{
    struct stat info
    {
    };
    return !folder.isEmpty() && ::stat(QFile::encodeName(folder).constData(), &info) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

QString ownLinkToPseudoTerminal(const QString& linkPath)
{
    const QByteArray path = QFile::encodeName(linkPath);
    struct stat link
    {
    };
    if (::lstat(path.constData(), &link) != 0 || !S_ISLNK(link.st_mode) ||
        link.st_uid != ::getuid())
        return {};
    // /dev/pts also holds ptmx, which would make a new terminal: only numbered slaves count.
    static const QRegularExpression slave(QStringLiteral("^/dev/pts/\\d+$"));
    const QString device = QFileInfo(linkPath).canonicalFilePath();
    struct stat target
    {
    };
    if (!slave.match(device).hasMatch() ||
        ::stat(QFile::encodeName(device).constData(), &target) != 0 || !S_ISCHR(target.st_mode))
        return {};
    return device;
}

#else

// No runtime folder, so no announcements, where there is no /dev/pts.
bool isPrivateFolder(const QString&)
{
    return false;
}

QString ownLinkToPseudoTerminal(const QString&)
{
    return {};
}

#endif

} // namespace velix::link
