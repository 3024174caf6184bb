// SPDX-License-Identifier: MIT
#include "module/ImageRecords.h"

#include <QtEndian>

namespace velix::module {

namespace {

constexpr qsizetype kRecordHead = 8;
constexpr quint32 kEndMarker = 0xFFFFFFFF;

} // namespace

std::vector<StoredImage> readImageRecords(QByteArrayView file)
{
    std::vector<StoredImage> images;
    qint64 at = 0;
    // A record needs its whole 8-byte head; fewer bytes left over end the walk.
    while (at + kRecordHead <= file.size()) {
        const char* head = file.data() + at;
        const quint32 link = qFromLittleEndian<quint32>(head);
        if (link == kEndMarker)
            break;
        // The converter writes the link as a signed value; a negative one leads nowhere.
        const qint64 next = 2 * qint64(qint32(link));
        // The link counts 16-bit words, so it is doubled into bytes. For example, at 0 with link
        // 0x0100, next is 512 and the record has 504 pixel bytes. Requiring next to lie beyond the
        // head makes every step move forward, so the loop always ends.
        if (next < at + kRecordHead || next > file.size())
            break;
        StoredImage image;
        image.width = qFromLittleEndian<quint16>(head + 4);
        image.height = qFromLittleEndian<quint16>(head + 6);
        image.pixels = file.sliced(at + kRecordHead, next - at - kRecordHead).toByteArray();
        images.push_back(std::move(image));
        at = next;
    }
    return images;
}

} // namespace velix::module
