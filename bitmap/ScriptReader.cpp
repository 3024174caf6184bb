// SPDX-License-Identifier: MIT
#include "bitmap/ScriptReader.h"

#include "bitmap/RegularFile.h"

#include "base/UiText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringDecoder>

#include <algorithm>

#include <cerrno>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velix::bitmap {

namespace {

constexpr qint64 kChunk = 64 * 1024;

ScriptText failed(const QString& problem)
{
    return base::fail(protocol::ScriptError{0, problem});
}

// The first line whose bytes are not UTF-8. A line break is never part of a longer sequence,
// so each line can be judged alone.
int firstBadLine(QByteArrayView bytes)
{
    int line = 1;
    for (;;) {
        const qsizetype end = bytes.indexOf('\n');
        if (!(end < 0 ? bytes : bytes.first(end)).isValidUtf8() || end < 0)
            return line;
        bytes = bytes.sliced(end + 1);
        ++line;
    }
}

ScriptText decoded(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return base::fail(
            protocol::ScriptError{firstBadLine(bytes), base::ui("UTF-8 글이 아닙니다")});
    return text;
}

} // namespace

// Each read waits in poll first: a pipe opened without waiting reads as ended until a writer
// comes, and the open must not wait, or a device could hold us before we see what it is.
// Reading stops one byte past the limit, however much more there is.
ScriptText readScriptDescriptor(int fd)
{
    QByteArray bytes;
    while (bytes.size() <= kMaxScriptBytes) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, -1) < 0) {
            if (errno == EINTR)
                continue;
            return failed(base::ui("읽을 수 없습니다: %1").arg(qt_error_string(errno)));
        }
        const qsizetype at = bytes.size();
        bytes.resize(at + std::min(kChunk, kMaxScriptBytes + 1 - at));
        const ssize_t n = ::read(fd, bytes.data() + at, size_t(bytes.size() - at));
        bytes.resize(at + std::max<ssize_t>(n, 0));
        if (n == 0)
            return decoded(bytes);
        if (n < 0 && errno != EINTR && errno != EAGAIN)
            return failed(base::ui("읽을 수 없습니다: %1").arg(qt_error_string(errno)));
    }
    return failed(base::ui("스크립트 파일이 너무 큽니다 (%1바이트까지)").arg(kMaxScriptBytes));
}

ScriptText readScriptFile(const QString& path, ScriptSource accepts)
{
    const int fd = openWithoutWaiting(path, Links::Follow);
    if (fd < 0) {
        const int error = errno;
        return failed(error == ENOENT ? base::ui("파일이 없습니다.")
                                      : base::ui("열 수 없습니다: %1").arg(qt_error_string(error)));
    }
    struct stat st = {};
    ScriptText result = QString();
    if (::fstat(fd, &st) != 0)
        result = failed(base::ui("열 수 없습니다: %1").arg(qt_error_string(errno)));
    else if (S_ISDIR(st.st_mode))
        result = failed(base::ui("열 수 없습니다: %1").arg(qt_error_string(EISDIR)));
    else if (S_ISREG(st.st_mode) || (S_ISFIFO(st.st_mode) && accepts == ScriptSource::FileOrPipe)) {
        // Opened without waiting; from here the reads wait in poll.
        readsWait(fd);
        result = readScriptDescriptor(fd);
    } else if (accepts == ScriptSource::RegularFile)
        result = failed(base::ui("일반 파일이 아닙니다 (파이프나 장치는 읽지 않습니다)"));
    else
        result = failed(base::ui("일반 파일도 파이프도 아닙니다 (장치는 읽지 않습니다)"));
    ::close(fd);
    return result;
}

} // namespace velix::bitmap
