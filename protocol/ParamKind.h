// SPDX-License-Identifier: MIT
#pragma once

namespace velix::protocol {

// How one parameter of a command travels on the wire.
enum class ParamKind {
    Byte,          // one byte, 0 to 255, from a text field
    Word,          // two bytes, low first, 0 to 32767, from a text field
    Flag,          // one byte, 0 or 1, from a check box
    Brightness,    // two bytes: low byte, then the high byte masked to two bits
    SignedSpacing, // two bytes, two's complement, -128 to 127, from a text field
};

struct Range
{
    int lo = 0;
    int hi = 0;
};

// The values a parameter of this kind may carry.
constexpr Range rangeOf(ParamKind kind)
{
    switch (kind) {
    case ParamKind::Byte:
        return {0, 255};
    case ParamKind::Word:
        return {0, 32767};
    case ParamKind::Flag:
        return {0, 1};
    case ParamKind::Brightness:
        return {0, 1023};
    case ParamKind::SignedSpacing:
        return {-128, 127};
    }
    return {};
}

constexpr int sizeOf(ParamKind kind)
{
    return (kind == ParamKind::Byte || kind == ParamKind::Flag) ? 1 : 2;
}

} // namespace velix::protocol
