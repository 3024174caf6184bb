// SPDX-License-Identifier: MIT
#pragma once

#include "BenchTable.h"

#include <QList>

namespace velix::bench {

// One velix send of the same script to 1, 4 and 8 velix-emulator processes at once, each
// pacing its line at 115200 baud: the wall time of velix for 4 and for 8 ports against 1
// port, one row each, with velix's CPU time per port and the emulators' CPU time beside it.
// The script's first line moves the module and the port from 19200, where both start, to
// 115200. Two scripts: the 1,000-line drawing script, and the download of the folder that
// fills the image memory (401 blocks).
QList<Row> lineDrawing(int runs);
QList<Row> lineDownload(int runs);

} // namespace velix::bench
