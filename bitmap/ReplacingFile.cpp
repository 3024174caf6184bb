// SPDX-License-Identifier: MIT
#include "bitmap/ReplacingFile.h"

#include "base/UiText.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace velix::bitmap {

ReplacingFile::~ReplacingFile()
{
    discard();
}

// The temporary file is made with O_EXCL under a fresh name, so nothing that stands there can
// be opened instead; the mode 0666 leaves the permissions to the user's umask, as for any file
// the program writes.
bool ReplacingFile::open()
{
    // The system would end the path at a NUL and write another file than the one named.
    if (m_path.contains(QChar(u'\0')))
        return fail(EINVAL);
    // A folder at the name could never be replaced; say so before anything is written. A
    // device or a pipe is not ours to replace: the name /dev/null stays the device.
    struct stat st = {};
    if (::lstat(QFile::encodeName(m_path).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return fail(EISDIR);
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
            m_error = base::ui("일반 파일이 아닙니다. 장치나 파이프는 파일로 바꾸지 않습니다.");
            return false;
        }
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        const quint32 tag = QRandomGenerator::global()->generate();
        const QString name = m_path + QStringLiteral(".%1.tmp").arg(tag, 8, 16, QLatin1Char('0'));
        m_fd = ::open(QFile::encodeName(name).constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_temporary = name;
            return true;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    return fail(EEXIST);
}

// Written straight to the descriptor, so a failure keeps the system's reason (a full disk, a
// file grown past the limit) for the message.
bool ReplacingFile::write(const QByteArray& bytes)
{
    if (m_fd < 0)
        return false;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? errno : ENOSPC);
        done += n;
    }
    return true;
}

bool ReplacingFile::commit()
{
    if (m_fd < 0)
        return false;
    if (::fsync(m_fd) != 0)
        return fail(errno);
    const int closed = ::close(std::exchange(m_fd, -1));
    if (closed != 0)
        return fail(errno);
    if (std::rename(QFile::encodeName(m_temporary).constData(),
                    QFile::encodeName(m_path).constData()) != 0)
        return fail(errno);
    m_temporary.clear();
    return true;
}

bool ReplacingFile::fail(int error)
{
    m_error = qt_error_string(error);
    return false;
}

void ReplacingFile::discard()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temporary.isEmpty())
        ::unlink(QFile::encodeName(m_temporary).constData());
    m_temporary.clear();
}

} // namespace velix::bitmap
