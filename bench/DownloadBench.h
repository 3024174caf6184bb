// SPDX-License-Identifier: MIT
#pragma once

#include "BenchTable.h"
#include "ImageFolder.h"

#include <QList>

namespace velix::bench {

// The image downloaded to velix-emulator in its own process, the line paced at 115200 and at
// 230400 baud: line time of every byte exchanged over the wall time, one row a rate.
QList<Row> downloadEfficiency(const ImageForDownload& image, int runs);

// The same download to an emulator that does not pace the line: the software's own time per
// block, from the answer before a block to the answer after it.
Row handshakeOverhead(const ImageForDownload& image, int runs);

} // namespace velix::bench
