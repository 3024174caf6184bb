// SPDX-License-Identifier: MIT
#include "protocol/HexText.h"

#include "base/UiText.h"

#include <QByteArray>
#include <algorithm>

namespace velix::protocol {

QString hexText(QByteArrayView bytes)
{
    // The bytes 1B 56 give "1B 56"; no bytes give an empty string.
    return QString::fromLatin1(bytes.toByteArray().toHex(' ').toUpper());
}

QString hexText(QByteArrayView bytes, qsizetype shownBytes)
{
    // With 20 bytes and shownBytes 16, sixteen pairs are shown and then the suffix naming 20
    // bytes.
    QString text = hexText(bytes.first(std::min(bytes.size(), shownBytes)));
    if (bytes.size() > shownBytes)
        text += base::ui(" … (모두 %1바이트)").arg(bytes.size());
    return text;
}

} // namespace velix::protocol
