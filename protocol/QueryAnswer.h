// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/CommandTable.h"

#include <QByteArrayView>
#include <QString>

namespace velix::protocol {

// A query's answer in one line, as a script run reports it: "RF 4096" (the free bytes of the
// module's buffer, low byte first) or "ID V 2.1" (the letter the panel shows, then the
// version in the third byte's two digits). Other answers show as hex after the letters.
QString answerLine(const CommandSpec& query, QByteArrayView reply);

} // namespace velix::protocol
