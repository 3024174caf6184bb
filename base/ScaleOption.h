// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace velix::base {

// --scale N, as velix render and the emulator's window take it: each dot of the screen drawn
// as N x N pixels, a whole number up to 8 (a window 2,560 pixels wide).
inline constexpr int kMaxScale = 8;

struct ScaleValue
{
    int scale = 0;
    QString error; // the refusal, worded for "PROGRAM: " before it; empty when right

    bool ok() const { return error.isEmpty(); }
};

ScaleValue readScale(const QString& text);

} // namespace velix::base
