// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

namespace velix::protocol {

// How long the module waits for the next byte of something unfinished (a command, the picture
// of a direct load, the next block of a download) before it gives it up and listens for a new
// command. Until then it takes whatever comes as the rest of what it was waiting for: after a
// cancelled download, a new request would fill the next block. The emulator gives up after
// this long; with no module to measure, it is the one figure we know.
inline constexpr std::chrono::milliseconds kModuleSilence{1000};

// Added to the module's silence before the link is given back after a download or a direct
// load was left unfinished: room for the timers of both ends, a system that wakes late and an
// adapter that holds a byte a little. A completed download waits for none of it.
inline constexpr std::chrono::milliseconds kSilenceMargin{300};

} // namespace velix::protocol
