// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QImage>

namespace velix::module {

class Display;

// A composed screen as PNG, each dot drawn as scale x scale pixels (scale 1 leaves it as it
// is). velix render and the screen editor's export write these bytes, so the two files of one
// script compare equal.
base::Result<QByteArray> screenPng(const QImage& screen, int scale = 1);

// The screen as the emulator's --snapshot writes it: 320 x 240 grey dots, one pixel each,
// blinking layers and the cursor in their shown phase. The panel's expected screen saves the
// same bytes, so the two files can be compared byte for byte.
base::Result<QByteArray> snapshotPng(const Display& display);

} // namespace velix::module
