// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace velix::emulator {

// The baud rate that the program at the other end of the pseudo-terminal set on it (the
// panel's port rate), read from the terminal's own settings through any of its
// descriptors. A pseudo-terminal carries bytes at any speed; this is the rate a real line
// would have, so the emulator can take bytes no faster than it.
//
// Rates with a constant of their own (B2400 ... B230400) and rates set as a plain number
// (28800 and 76800, which serial libraries set with BOTHER through termios2) are both read
// as numbers. Nothing comes back when the settings cannot be read or hold no rate (B0);
// the caller then falls back to the module's own rate.
std::optional<int> terminalRate(int fd);

} // namespace velix::emulator
