// SPDX-License-Identifier: MIT
#pragma once

#include "BenchTable.h"

namespace velix::bench {

// The screen editor holding a 1,000-line drawing script: from a keystroke in its text to the
// screen drawn again (the wait after the keystroke included), and beside it the longest time a
// keystroke held the window.
Row editorRedraw(int runs);

} // namespace velix::bench
