// SPDX-License-Identifier: MIT
#include "emulator/LineRate.h"

// termios2 comes from the kernel's header, which cannot share a file with <termios.h>; this
// file includes neither that nor anything that pulls it in.
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace velix::emulator {

std::optional<int> terminalRate(int fd)
{
    // The kernel fills both speeds with the real rate however it was set, so one call serves
    // the classic constants and BOTHER alike. An input speed of 0 means "as the output".
    termios2 settings{};
    if (::ioctl(fd, TCGETS2, &settings) != 0)
        return std::nullopt;
    const unsigned rate = settings.c_ispeed != 0 ? settings.c_ispeed : settings.c_ospeed;
    if (rate == 0 || rate > 10'000'000)
        return std::nullopt;
    return int(rate);
}

} // namespace velix::emulator
