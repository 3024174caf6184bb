// SPDX-License-Identifier: MIT
#include "bitmap/RegularFile.h"

#include "base/UiText.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velix::bitmap {

namespace {

// Pairs the Failed outcome with Qt's text for the errno value `error`, which the user sees through
// problem().
FileOpen failed(int error)
{
    return {OpenedAs::Failed, qt_error_string(error)};
}

} // namespace

QString FileOpen::problem() const
{
    // Only Failed carries the system's words; Missing and NotRegular get fixed sentences, and
    // Regular falls through to the empty string.
    switch (as) {
    case OpenedAs::Regular:
        break;
    case OpenedAs::NotRegular:
        return base::ui("일반 파일이 아닙니다. 링크, 파이프, 장치는 보내지 않습니다.");
    case OpenedAs::Missing:
        return base::ui("파일이 없습니다.");
    case OpenedAs::Failed:
        return base::ui("열 수 없습니다: %1").arg(reason);
    }
    return {};
}

int openWithoutWaiting(const QString& path, Links links)
{
    if (path.contains(QChar(u'\0'))) {
        errno = EINVAL;
        return -1;
    }
    // With O_NOFOLLOW, a symbolic link at the last part makes the open fail with ELOOP, which
    // openRegularFile reports as NotRegular rather than as a failure.
    const int follow = links == Links::DoNotFollow ? O_NOFOLLOW : 0;
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | follow | O_NONBLOCK | O_CLOEXEC);
}

// Clears only O_NONBLOCK and keeps the descriptor's other status flags as they were.
void readsWait(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
}

FileOpen openRegularFile(QFile& file, const QString& path)
{
    const int fd = openWithoutWaiting(path, Links::DoNotFollow);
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
    // errno is taken at once, before close can overwrite it, so a failed fstat reports its own
    // reason.
    const int error = errno;
    if (!statted || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (!statted)
            return failed(error);
        // A folder counts as Failed with the system's words for EISDIR, while a pipe or device is
        // NotRegular.
        return S_ISDIR(st.st_mode) ? failed(EISDIR) : FileOpen{OpenedAs::NotRegular, {}};
    }
    // Reads of a regular file never wait; the flag only kept the open from waiting on a pipe.
    readsWait(fd);
    // Once this open succeeds, QFile owns the descriptor and closes it; when it fails, the
    // descriptor is still ours to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {OpenedAs::Failed, file.errorString()};
    }
    return {OpenedAs::Regular, {}};
}

} // namespace velix::bitmap
