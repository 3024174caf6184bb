// SPDX-License-Identifier: MIT
#pragma once

#include "BenchTable.h"
#include "ImageFolder.h"

namespace velix::bench {

// The real main window downloads the folder through its own button, to velix-emulator at
// 230400 baud, with the traffic monitor hidden and shown in turn: the efficiency with the
// monitor shown must stay within 2 % of that with it hidden.
Row monitorDuringDownload(const QString& folder, qint32 total, int runs);

// The same download with the expected screen off (not following the link, its window hidden)
// and on (decoding every byte written, its window shown) in turn: the download with it on
// must take no more than 2 % longer.
Row expectedScreenDuringDownload(const QString& folder, qint32 total, int runs);

} // namespace velix::bench
