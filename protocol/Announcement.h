// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

namespace velix::protocol {

// A running velix-emulator announces its pseudo-terminal with a symbolic link in the user's
// runtime folder, velix-emulator-N to /dev/pts/M, so that the panel can list it. Without a
// runtime folder nothing is announced and nothing is listed.
inline QString announcementFolder()
{
    return qEnvironmentVariable("XDG_RUNTIME_DIR");
}

inline QString announcementPrefix()
{
    return QStringLiteral("velix-emulator-");
}

} // namespace velix::protocol
