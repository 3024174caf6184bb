// SPDX-License-Identifier: MIT
#include "protocol/Packet.h"

#include <QtGlobal>

namespace velix::protocol {

QByteArray startPacket(const CommandSpec& spec)
{
    // The parameter bytes start out zero, so any parameter not written stays 0.
    QByteArray packet(spec.length(), '\0');
    packet[0] = kEsc;
    packet[1] = spec.letters[0];
    packet[2] = spec.letters[1];
    return packet;
}

void put8(QByteArray& packet, int offset, int value)
{
    // Only the low byte is kept: 256 would go out as 00.
    packet[offset] = char(value & 0xFF);
}

void put16(QByteArray& packet, int offset, int value)
{
    // Low byte first: 300 gives 2C 01.
    packet[offset] = char(value % 256);
    packet[offset + 1] = char(value / 256);
}

void putFlag(QByteArray& packet, int offset, bool ticked)
{
    packet[offset] = ticked ? 1 : 0;
}

void putBrightness(QByteArray& packet, int offset, int level)
{
    packet[offset] = char(level % 256);
    // 700 gives BC 02. The high byte is masked to two bits, so 1024 would wrap to 00 00.
    packet[offset + 1] = char((level / 256) & 3);
}

void putSignedSpacing(QByteArray& packet, int offset, int value)
{
    // Two's complement, low byte first: -1 is FF FF, -128 is 80 FF.
    const auto v = static_cast<quint16>(static_cast<qint16>(value));
    packet[offset] = char(v & 0xFF);
    packet[offset + 1] = char(v >> 8);
}

QByteArray buildPacket(const CommandSpec& spec, std::span<const int> values)
{
    // Both checks are Q_ASSERTs, active only in debug builds; a release build writes whatever it
    // is given.
    Q_ASSERT(values.size() == spec.params.size());
    QByteArray packet = startPacket(spec);
    // Parameters start after ESC and the two letters, and each advances the offset by its kind's
    // size.
    int offset = 3;
    for (size_t i = 0; i < spec.params.size(); ++i) {
        const ParamKind kind = spec.params[i].kind;
        Q_ASSERT(values[i] >= spec.params[i].range().lo && values[i] <= spec.params[i].range().hi);
        switch (kind) {
        case ParamKind::Byte:
            put8(packet, offset, values[i]);
            break;
        case ParamKind::Flag:
            putFlag(packet, offset, values[i] != 0);
            break;
        case ParamKind::Word:
            put16(packet, offset, values[i]);
            break;
        case ParamKind::Brightness:
            putBrightness(packet, offset, values[i]);
            break;
        case ParamKind::SignedSpacing:
            putSignedSpacing(packet, offset, values[i]);
            break;
        }
        offset += sizeOf(kind);
    }
    return packet;
}

QByteArray buildPacket(const CommandSpec& spec, std::initializer_list<int> values)
{
    return buildPacket(spec, std::span<const int>(values.begin(), values.size()));
}

std::vector<int> decodeParams(const CommandSpec& spec, QByteArrayView packet)
{
    // Bytes past the command's length, such as a text tail, are not read.
    Q_ASSERT(packet.size() >= spec.length());
    std::vector<int> values;
    values.reserve(spec.params.size());
    int offset = 3;
    for (const ParamSpec& p : spec.params) {
        const int lo = quint8(packet[offset]);
        const int hi = sizeOf(p.kind) == 2 ? quint8(packet[offset + 1]) : 0;
        switch (p.kind) {
        case ParamKind::Byte:
        case ParamKind::Flag:
            // A flag is read as its raw byte, so a byte of 2 decodes as 2 rather than 1.
            values.push_back(lo);
            break;
        case ParamKind::Word:
            values.push_back(lo + 256 * hi);
            break;
        case ParamKind::Brightness:
            // As when writing, only the high byte's two low bits count: BC FE decodes as 700.
            values.push_back(lo + 256 * (hi & 3));
            break;
        case ParamKind::SignedSpacing:
            // FF FF decodes as -1 and 80 FF as -128, mirroring putSignedSpacing.
            values.push_back(qint16(quint16(lo + 256 * hi)));
            break;
        }
        offset += sizeOf(p.kind);
    }
    return values;
}

} // namespace velix::protocol
