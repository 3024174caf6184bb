// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace velix::emulator {

// What went wrong, then the system's own words for errno `error`.
inline QString systemError(const QString& what, int error)
{
    return QStringLiteral("%1: %2").arg(what, qt_error_string(error));
}

} // namespace velix::emulator
