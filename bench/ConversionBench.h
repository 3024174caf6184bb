// SPDX-License-Identifier: MIT
#pragma once

#include "BenchTable.h"

namespace velix::bench {

// A folder of 400 pictures converted into the image file, against reading the same files
// with cat: throughput in MB/s of BMP bytes read.
Row conversionSpeed(int runs);

} // namespace velix::bench
