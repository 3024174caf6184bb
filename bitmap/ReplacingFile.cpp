// SPDX-License-Identifier: MIT
#include "bitmap/ReplacingFile.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // A folder at the name could never be replaced; say so before anything is written.
    struct stat st = {};
    if (::lstat(QFile::encodeName(m_path).constData(), &st) == 0 && S_ISDIR(st.st_mode))
        return false;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const quint32 tag = QRandomGenerator::global()->generate();
        const QString name = m_path + QStringLiteral(".%1.tmp").arg(tag, 8, 16, QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(name).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        m_temporary = name;
        if (m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
            return true;
        ::close(fd);
        discard();
        return false;
    }
    return false;
}

bool ReplacingFile::write(const QByteArray& bytes)
{
    return m_file.isOpen() && m_file.write(bytes) == bytes.size();
}

bool ReplacingFile::commit()
{
    if (!m_file.isOpen() || !m_file.flush() || ::fsync(m_file.handle()) != 0)
        return false;
    m_file.close();
    if (std::rename(QFile::encodeName(m_temporary).constData(),
                    QFile::encodeName(m_path).constData()) != 0)
        return false;
    m_temporary.clear();
    return true;
}

void ReplacingFile::discard()
{
    m_file.close();
    if (!m_temporary.isEmpty())
        ::unlink(QFile::encodeName(m_temporary).constData());
    m_temporary.clear();
}

} // namespace velix::bitmap
