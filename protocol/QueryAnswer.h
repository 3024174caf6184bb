// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/CommandTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace velix::protocol {

// What the module's answer to a query says, read from as many of its bytes as have come: the
// monitor reads an answer as it arrives, the panels and a script run once it is whole.
struct QueryAnswer
{
    explicit QueryAnswer(CommandId q, QByteArray b = {}) : query(q), bytes(std::move(b)) {}

    CommandId query;
    QByteArray bytes;  // the answer's bytes, at most the row's replyBytes
    int freeBytes = 0; // free space: the free bytes of the module's buffer, low byte first
    QString name;      // identification: the letter the module names itself by (2nd byte)
    std::optional<quint8> version; // identification: the 3rd byte, major and minor digit

    // The answer in one line, as a script run reports it: "RF 4096", "ID V 2.1". An answer
    // the program does not read shows as hex after the letters.
    QString line() const;
};

// Reads a query's answer; nothing when too few bytes have come to say anything (the free
// space needs both its bytes, the identification's letter its second). Bytes beyond the
// answer's length are not part of it.
std::optional<QueryAnswer> readAnswer(CommandId query, QByteArrayView bytes);

} // namespace velix::protocol
