// SPDX-License-Identifier: MIT
#include "bitmap/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velix::bitmap {

namespace {

FileOpen failed(int error)
{
    return {OpenedAs::Failed, qt_error_string(error)};
}

} // namespace

FileOpen openRegularFile(QFile& file, const QString& path)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP)
            return {OpenedAs::NotRegular, {}};
        if (error == ENOENT)
            return {OpenedAs::Missing, {}};
        return failed(error);
    }
    struct stat st = {};
    const bool statted = ::fstat(fd, &st) == 0;
    const int error = errno;
    if (!statted || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (!statted)
            return failed(error);
        return S_ISDIR(st.st_mode) ? failed(EISDIR) : FileOpen{OpenedAs::NotRegular, {}};
    }
    // Reads of a regular file never wait; the flag only kept the open from waiting on a pipe.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {OpenedAs::Failed, file.errorString()};
    }
    return {OpenedAs::Regular, {}};
}

} // namespace velix::bitmap
