// SPDX-License-Identifier: MIT
#pragma once

#include "BenchTable.h"

namespace velix::bench {

// The answer to ESC "R" "F" from an emulator in this process, so that both ends read one
// clock: from the answer written to the terminal to the panel's reply buffer filled.
Row replyLatency(int samples);

// The CPU time this process spends on a wait for an answer that never comes (about 1 s).
Row idleWaitCpu(int runs);

} // namespace velix::bench
