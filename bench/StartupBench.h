// SPDX-License-Identifier: MIT
#pragma once

#include "BenchTable.h"

#include <QList>

namespace velix::bench {

// The real velix-panel started as a user starts it, on velix-emulator's terminal: the time
// from its start to its window's first flush to the screen, and its peak memory once up.
QList<Row> startup(int runs);

} // namespace velix::bench
