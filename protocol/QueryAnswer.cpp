// SPDX-License-Identifier: MIT
#include "protocol/QueryAnswer.h"

#include "protocol/ModuleText.h"

namespace velix::protocol {

// Keeps at most the row's length of bytes: with a length of 3, five bytes that have come give
// three and one byte gives one, so an answer that is still arriving is read as far as it goes.
std::optional<QueryAnswer> readAnswer(CommandId query, QByteArrayView bytes)
{
    // How the answer reads is the row's: its length and its kind.
    const Answer& shape = command(query).answer;
    const int length = shape.bytes;
    QueryAnswer answer(query, bytes.first(std::min<qsizetype>(length, bytes.size())).toByteArray());
    const QByteArray& b = answer.bytes;
    if (shape.kind == AnswerKind::FreeSpace) {
        if (b.size() < 2)
            return std::nullopt;
        // The low byte comes first: bytes 00 10 give 0x1000, which line() prints as 4096.
        answer.freeBytes = quint8(b[0]) | quint8(b[1]) << 8;
    } else if (shape.kind == AnswerKind::Identify) {
        if (b.size() < 2)
            return std::nullopt;
        answer.name = decodeFromModule(b.sliced(1, 1));
        // The version is optional, so a two-byte identification still reads, with its letter
        // alone.
        if (b.size() >= 3)
            answer.version = quint8(b[2]);
    } else if (b.isEmpty()) {
        return std::nullopt;
    }
    return answer;
}

QString QueryAnswer::line() const
{
    const CommandSpec& spec = command(query);
    const QString letters = QString::fromLatin1(spec.letters.data(), 2);
    if (spec.answer.kind == AnswerKind::FreeSpace)
        return letters + u' ' + QString::number(freeBytes);
    // The version's high and low nibbles become hex digits: 0x21 prints as 2.1.
    if (spec.answer.kind == AnswerKind::Identify && version)
        return QStringLiteral("%1 %2 %3.%4")
            .arg(letters, name)
            .arg(*version >> 4, 0, 16)
            .arg(*version & 0x0F, 0, 16);
    return letters + u' ' + QString::fromLatin1(bytes.toHex(' ').toUpper());
}

} // namespace velix::protocol
