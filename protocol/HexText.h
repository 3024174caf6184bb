// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QString>

namespace velix::protocol {

// Bytes as an engineer reads them off a line: upper-case pairs separated by blanks.
QString hexText(QByteArrayView bytes);

// The same for at most the first shownBytes; a longer run ends in " … (모두 N바이트)", so a
// status bar, a tooltip or a log line stays readable.
QString hexText(QByteArrayView bytes, qsizetype shownBytes);

} // namespace velix::protocol
