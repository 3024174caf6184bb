// SPDX-License-Identifier: MIT
#pragma once

namespace velix::bench {

// How late the machine wakes a process that sleeps, as both ends of a download do between
// the blocks: 400 sleeps of 11 ms (one block's line time at 230400 baud), nothing else. On
// a machine whose cores are all busy, or a virtual machine whose host holds it back, the
// overshoot is lost to every download alike, however little work the panel does.
struct Stalls
{
    double totalMs = 0;   // all sleeps together, beyond what was asked
    double longestMs = 0; // the one sleep that overshot most
};

Stalls probeStalls();

} // namespace velix::bench
