// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace velix::protocol {

// The BMP file that follows the head of the direct load "B" "D". No length comes with it,
// so the module takes the file's own 32-bit size field (bytes 2 to 5) at its word.
enum class BmpTail {
    NeedMore, // not complete yet
    Complete, // exactly as many bytes as the size field says
    NotBmp,   // does not start with "BM"
    BadSize,  // a size field no BMP the module can take would have
};

// The smallest BMP: the 14-byte file header and the smallest (12-byte) information header.
inline constexpr qint64 kMinBmpBytes = 26;
// Far more than a one-bit picture of the 320 x 240 screen needs (about 10 KB); a larger
// size field is a corrupt or wrong file, and waiting for it would swallow everything after.
inline constexpr qint64 kMaxBmpBytes = 1024 * 1024;

// What the bytes received so far after the head amount to.
BmpTail checkBmpTail(QByteArrayView file);
// The size field of a file whose first six bytes have come.
qint64 bmpSizeField(QByteArrayView file);

} // namespace velix::protocol
