// SPDX-License-Identifier: MIT
#include "protocol/QueryAnswer.h"

#include "protocol/ModuleText.h"

namespace velix::protocol {

QString answerLine(const CommandSpec& query, QByteArrayView reply)
{
    const QString letters = QString::fromLatin1(query.letters.data(), 2);
    if (query.key() == "RF" && reply.size() >= 2)
        return letters + u' ' + QString::number(quint8(reply[0]) + 256 * quint8(reply[1]));
    if (query.key() == "ID" && reply.size() >= 3) {
        const quint8 version = quint8(reply[2]);
        return QStringLiteral("%1 %2 %3.%4")
            .arg(letters, decodeFromModule(reply.sliced(1, 1)))
            .arg(version >> 4, 0, 16)
            .arg(version & 0x0F, 0, 16);
    }
    return letters + u' ' + QString::fromLatin1(reply.toByteArray().toHex(' ').toUpper());
}

} // namespace velix::protocol
