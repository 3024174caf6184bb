// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>

namespace velix::bitmap {

// The module reads a BMP that follows "B" "D" as long as its own 32-bit size field says, and
// takes whatever comes after that for commands. So only a regular file (never a link, a pipe
// or a device, which could hold the window for good) that starts with "BM", whose size field
// equals its length, of 26 bytes to 1 MiB, is read; nothing larger is read at all.
// Gives the file's bytes, or why it is refused (one line, for the user).
base::Result<QByteArray> readDirectLoadFile(const QString& path);

} // namespace velix::bitmap
