// SPDX-License-Identifier: MIT
#pragma once

#include "link/PortDevice.h"

#include <QString>

namespace velix::link {

// Holds a port's device against every other panel, whatever name each opens it by (the
// emulator's --link name and /dev/pts/N, /dev/serial/by-id/... and /dev/ttyUSB0).
// QSerialPort's own lock file is named after the name it was given, so two names of one
// device both got one. The lock is on the device itself, taken before the port is opened
// (an open sets the line's rate and mode, which the panel holding it would feel) and gone
// with the process, however it ends.
class DeviceLock
{
public:
    DeviceLock() = default;
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;
    ~DeviceLock() { release(); }

    // Fails, saying why, when the device cannot be opened or another program holds it.
    base::Result<void, PortError> take(const QString& name);
    void release();

private:
    int m_fd = -1;
};

} // namespace velix::link
