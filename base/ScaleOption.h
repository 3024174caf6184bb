// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"

#include <QString>

namespace velix::base {

// --scale N, as velix render and the emulator's window take it: each dot of the screen drawn
// as N x N pixels, a whole number up to 8 (a window 2,560 pixels wide).
inline constexpr int kMaxScale = 8;

// The scale, or the refusal worded for "PROGRAM: " before it.
Result<int> readScale(const QString& text);

} // namespace velix::base
