// SPDX-License-Identifier: MIT
#include "link/DeviceLock.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace velix::link {

#ifdef Q_OS_UNIX

namespace {

// The device a port name stands for, as QSerialPort finds it: a bare name lies in /dev.
QByteArray devicePath(const QString& name)
{
    const bool bare = !name.startsWith(u'/') && !name.startsWith(QStringLiteral("./")) &&
                      !name.startsWith(QStringLiteral("../"));
    return QFile::encodeName(bare ? QStringLiteral("/dev/") + name : name);
}

PortError::Kind kindOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return PortError::Kind::NotFound;
    case EACCES:
    case EPERM:
        return PortError::Kind::NoPermission;
    case EBUSY:
    case EWOULDBLOCK:
        return PortError::Kind::InUse;
    default:
        return PortError::Kind::Other;
    }
}

} // namespace

base::Result<void, PortError> DeviceLock::take(const QString& name)
{
    release();
    // Not blocking: a serial device may otherwise wait for its carrier before it opens.
    const int fd = ::open(devicePath(name).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // flock locks the device's inode, which every name of it leads to.
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_fd = fd;
        return {};
    }
    const int cause = errno;
    if (fd >= 0)
        ::close(fd);
    return base::fail(PortError{kindOf(cause), qt_error_string(cause)});
}

void DeviceLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

#else

// Elsewhere a port opens for one program only.
base::Result<void, PortError> DeviceLock::take(const QString&)
{
    return {};
}

void DeviceLock::release() {}

#endif

} // namespace velix::link
