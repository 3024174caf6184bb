// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/CommandTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <span>
#include <vector>

namespace velix::protocol {

constexpr char kEsc = 0x1B;
constexpr char kBackSpace = 0x08;

// A zero-filled packet of the command's length with ESC and the letters in place.
QByteArray startPacket(const CommandSpec& spec);

void put8(QByteArray& packet, int offset, int value);
void put16(QByteArray& packet, int offset, int value);
void putFlag(QByteArray& packet, int offset, bool ticked);
void putBrightness(QByteArray& packet, int offset, int level);
void putSignedSpacing(QByteArray& packet, int offset, int value);

// The whole packet from one value per parameter, in the table's order.
// The values must already lie in their parameters' ranges (see readField).
QByteArray buildPacket(const CommandSpec& spec, std::span<const int> values);
QByteArray buildPacket(const CommandSpec& spec, std::initializer_list<int> values);

// The parameter values of a complete packet of this command, in the table's order.
std::vector<int> decodeParams(const CommandSpec& spec, QByteArrayView packet);

} // namespace velix::protocol
