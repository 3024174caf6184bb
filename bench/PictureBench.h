// SPDX-License-Identifier: MIT
#pragma once

#include "BenchTable.h"

namespace velix::bench {

// The picture dialog's work after a threshold change, for a 320 x 240 picture of a 4000 x
// 3000 JPEG: the source was scaled once; a change makes the dots, the BMP's bytes and the
// module's view of them again.
Row pictureThreshold(int runs);

// velix picture of the same JPEG, the whole process, start to end.
Row cliPicture(int runs);

} // namespace velix::bench
