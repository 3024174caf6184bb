// The --link symbolic link: a fixed name for the panel to open, whichever pseudo-terminal
// the emulator got this time.
#include "PtyHost.h"
#include "SystemError.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace velix::emulator {

namespace {

QString linkTarget(const QByteArray& link)
{
    char target[4096];
    const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(target, n));
}

} // namespace

bool PtyHost::makeLink(const QString& linkPath, QString* error)
{
    if (!isRunning()) {
        *error = QStringLiteral("가상 단자가 열려 있지 않아 링크를 만들 수 없습니다.");
        return false;
    }
    const QByteArray link = QFile::encodeName(linkPath);
    struct stat status = {};
    if (::lstat(link.constData(), &status) == 0) {
        if (!S_ISLNK(status.st_mode)) {
            *error = QStringLiteral("%1 은(는) 심볼릭 링크가 아닌 파일이어서 바꾸지 않았습니다.")
                         .arg(linkPath);
            return false;
        }
        if (::unlink(link.constData()) != 0 && errno != ENOENT) {
            *error = systemError(QStringLiteral("%1 을(를) 지울 수 없습니다").arg(linkPath), errno);
            return false;
        }
    } else if (errno != ENOENT) {
        *error = systemError(QStringLiteral("%1 을(를) 확인할 수 없습니다").arg(linkPath), errno);
        return false;
    }
    if (::symlink(QFile::encodeName(m_slavePath).constData(), link.constData()) != 0) {
        *error = systemError(QStringLiteral("%1 링크를 만들 수 없습니다").arg(linkPath), errno);
        return false;
    }
    if (linkPath != m_linkPath)
        removeLink();
    m_linkPath = linkPath;
    return true;
}

void PtyHost::removeLink()
{
    if (m_linkPath.isEmpty())
        return;
    const QByteArray link = QFile::encodeName(m_linkPath);
    // Another emulator may have taken the name over since; its link is not ours to remove.
    if (linkTarget(link) == m_slavePath)
        ::unlink(link.constData());
    m_linkPath.clear();
}

} // namespace velix::emulator
