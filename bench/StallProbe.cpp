// SPDX-License-Identifier: MIT
#include "StallProbe.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace velix::bench {

Stalls probeStalls()
{
    using namespace std::chrono;
    constexpr auto kSleep = 11ms;
    Stalls stalls;
    // Each sleep adds only what ran past the 11 ms asked for: one that takes 11.3 ms adds 0.3 ms
    // to the total.
    for (int i = 0; i < 400; ++i) {
        const auto start = steady_clock::now();
        std::this_thread::sleep_for(kSleep);
        const double overshootMs =
            duration<double, std::milli>(steady_clock::now() - start - kSleep).count();
        stalls.totalMs += overshootMs;
        stalls.longestMs = std::max(stalls.longestMs, overshootMs);
    }
    return stalls;
}

} // namespace velix::bench
