// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace velix::protocol {

struct BaudOption
{
    int index;
    qint32 rate;
    bool selectable; // 76800 and 230400 are shown greyed
};

inline constexpr std::array<BaudOption, 10> kBaudOptions = {{
    {0, 2400, true},
    {1, 4800, true},
    {2, 9600, true},
    {3, 19200, true},
    {4, 28800, true},
    {5, 38400, true},
    {6, 57600, true},
    {7, 76800, false},
    {8, 115200, true},
    {9, 230400, false},
}};

inline constexpr int kStartBaudIndex = 3; // 19200, as the module starts
inline constexpr qint32 kStartBaudRate = kBaudOptions[kStartBaudIndex].rate;
// The module's line is 8N1: a start bit, 8 data bits and a stop bit carry each byte.
inline constexpr int kBitsPerByte = 10;

// The option with this index, or nothing for an index outside the table.
std::optional<BaudOption> baudOption(int index);
// The index of a rate in the table, or -1.
int baudIndexOf(qint32 rate);
// The line settings in the module's manual's words, such as "19200,N,8,1".
QString lineSettings(qint32 rate);
// The rates the port can follow, as index=rate: "0=2400, 1=4800, …, 8=115200".
QString selectableRates();

} // namespace velix::protocol
