// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// Expected bytes are written out in hex in the tests, as an engineer reads them off a line.
inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}
