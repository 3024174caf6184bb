// SPDX-License-Identifier: MIT
// The --link symbolic link: a fixed name for the panel to open, whichever pseudo-terminal
// the emulator got this time.
#include "emulator/PtyHost.h"

#include "base/UiText.h"
#include "emulator/SystemError.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace velix::emulator {

using namespace velix::protocol;

namespace {

QString linkTarget(const QByteArray& link)
{
    char target[4096];
    const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(target, n));
}

bool isSymbolicLink(const QByteArray& path)
{
    struct stat status = {};
    return ::lstat(path.constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

// A name beside `path`, in the same folder so that a rename between the two is atomic.
QByteArray besideName(const QByteArray& path)
{
    return path + ".velix-" + QByteArray::number(::getpid()) + '-' +
           QByteArray::number(QRandomGenerator::global()->generate(), 36);
}

// A new symbolic link to `target` under a fresh name beside `path`; empty (errno set) when
// none could be made.
QByteArray freshLink(const QByteArray& path, const QByteArray& target)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        QByteArray name = besideName(path);
        if (::symlink(target.constData(), name.constData()) == 0)
            return name;
        if (errno != EEXIST)
            break;
    }
    return {};
}

bool exchange(const QByteArray& a, const QByteArray& b)
{
    return ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0;
}

bool moveToFree(const QByteArray& from, const QByteArray& to)
{
    return ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0;
}

QString notALinkError(const QString& linkPath)
{
    return base::ui("%1 은(는) 심볼릭 링크가 아닌 파일이어서 바꾸지 않았습니다.").arg(linkPath);
}

} // namespace

// The new link is made under a name of its own and exchanged with whatever is at the path in
// one step, so what comes out is exactly what is then looked at: a file moved there after the
// first look is put back, never deleted.
base::Result<void> PtyHost::makeLink(const QString& linkPath)
{
    if (!isRunning()) {
        return base::fail(base::ui("가상 단자가 열려 있지 않아 링크를 만들 수 없습니다."));
    }
    const QByteArray link = QFile::encodeName(linkPath);
    struct stat status = {};
    if (::lstat(link.constData(), &status) == 0 && !S_ISLNK(status.st_mode)) {
        return base::fail(notALinkError(linkPath));
    }
    const QByteArray fresh = freshLink(link, QFile::encodeName(m_slavePath));
    if (fresh.isEmpty()) {
        return base::fail(systemError(base::ui("%1 링크를 만들 수 없습니다").arg(linkPath), errno));
    }
    if (exchange(fresh, link)) {
        // `fresh` now names what was at the path: an older link goes, anything else goes back.
        if (!isSymbolicLink(fresh)) {
            if (exchange(fresh, link) && isSymbolicLink(fresh))
                ::unlink(fresh.constData());
            return base::fail(notALinkError(linkPath));
        }
        ::unlink(fresh.constData());
    } else if (errno != ENOENT || !moveToFree(fresh, link)) {
        // ENOENT: nothing was there to exchange with; the link goes in while the path is free.
        const int cause = errno;
        ::unlink(fresh.constData());
        return base::fail(systemError(base::ui("%1 링크를 만들 수 없습니다").arg(linkPath), cause));
    }
    if (linkPath != m_linkPath)
        removeLink();
    m_linkPath = linkPath;
    return {};
}

void PtyHost::removeLink()
{
    if (m_linkPath.isEmpty())
        return;
    const QByteArray link = QFile::encodeName(std::exchange(m_linkPath, {}));
    // Another emulator may have taken the name over since; its link is not ours to remove.
    if (linkTarget(link) != m_slavePath)
        return;
    // Moved aside first, so that what is removed is what was looked at; whatever came out
    // instead goes back.
    const QByteArray aside = besideName(link);
    if (!moveToFree(link, aside))
        return;
    if (linkTarget(aside) == m_slavePath)
        ::unlink(aside.constData());
    else
        moveToFree(aside, link);
}

} // namespace velix::emulator
