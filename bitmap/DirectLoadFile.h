// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace velix::bitmap {

// A BMP file read for the direct load, or why it is refused (one line, for the user).
struct DirectLoadFile
{
    QByteArray bytes;
    QString problem; // empty when the file may be sent
};

// The module reads a BMP that follows "B" "D" as long as its own 32-bit size field says, and
// takes whatever comes after that for commands. So only a regular file (never a link, a pipe
// or a device, which could hold the window for good) that starts with "BM", whose size field
// equals its length, of 26 bytes to 1 MiB, is read; nothing larger is read at all.
DirectLoadFile readDirectLoadFile(const QString& path);

} // namespace velix::bitmap
