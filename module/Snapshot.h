// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace velix::module {

class Display;

// The screen as the emulator's --snapshot writes it: 320 x 240 grey dots, one pixel each,
// blinking layers and the cursor in their shown phase, as PNG. The panel's expected screen
// saves the same bytes, so the two files can be compared byte for byte.
QByteArray snapshotPng(const Display& display);

} // namespace velix::module
