// SPDX-License-Identifier: MIT
#include "protocol/BmpTail.h"

#include <QtEndian>

namespace velix::protocol {

qint64 bmpSizeField(QByteArrayView file)
{
    Q_ASSERT(file.size() >= 6);
    // Bytes 2 to 5 are read little-endian and unsigned; in a qint64 no size field can turn
    // negative.
    return qFromLittleEndian<quint32>(file.data() + 2);
}

BmpTail checkBmpTail(QByteArrayView file)
{
    // Each of the first two bytes is checked as soon as it arrives, so a wrong byte is refused at
    // once instead of waiting for six. An empty view needs more.
    if ((file.size() >= 1 && file[0] != 'B') || (file.size() >= 2 && file[1] != 'M'))
        return BmpTail::NotBmp;
    if (file.size() < 6)
        return BmpTail::NeedMore;
    const qint64 size = bmpSizeField(file);
    if (size < kMinBmpBytes || size > kMaxBmpBytes)
        return BmpTail::BadSize;
    // Bytes beyond the size field also count as Complete.
    return file.size() >= size ? BmpTail::Complete : BmpTail::NeedMore;
}

} // namespace velix::protocol
