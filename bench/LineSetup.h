// SPDX-License-Identifier: MIT
#pragma once

#include "link/SerialLink.h"

namespace velix::bench {

// Sets the module's rate with its own command and then the port's, as the panel's rate
// choice does; false when the link did not change over.
bool chooseRate(link::SerialLink& link, qint32 rate);

// The bytes of a whole download of an image total: the request, the block count and "ErasE",
// and every block with its "WritE" out; "K" and one answer before each block and after the
// last one back.
struct DownloadBytes
{
    qint64 out = 0;
    qint64 in = 0;
};
DownloadBytes downloadBytes(qint32 total);

} // namespace velix::bench
