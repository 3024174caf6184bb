// SPDX-License-Identifier: MIT
#pragma once

#include "line/PortResult.h"

#include <QString>
#include <vector>

namespace velix::cli {

// What velix send prints when it runs on many ports, in the chosen language.

// One line per port as it finishes: "/dev/ttyUSB0: ok, 12.4 s, RF 4096, ID V 2.1", or
// "/dev/ttyUSB5: failed, 3.1 s: WHY" (the answers it had before the failure come before the
// colon).
QString resultLine(const line::PortResult& result);

// "8 ports: 7 ok, 1 failed: /dev/ttyUSB5: WHY"; each failed port with its reason. Counted as
// modules over the rounds of --wait-for-ports: "24 modules: 23 ok, 1 failed: …".
enum class Counted { Ports, Modules };
QString summaryLine(const std::vector<line::PortResult>& results, Counted counted = Counted::Ports);

// The progress of one port still running: "line 12 of 1000", "block 40 of 401".
QString itemProgress(int index, int count);
QString blockProgress(int done, int count);

} // namespace velix::cli
