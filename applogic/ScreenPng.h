// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QImage>

namespace velix::applogic {

// The screen as velix render writes it: the composed image, each dot drawn as scale x scale
// pixels (scale 1 leaves it as it is), encoded as PNG. The screen editor's export writes the
// same bytes, so the two files of one script compare equal.
base::Result<QByteArray> screenPng(const QImage& screen, int scale);

} // namespace velix::applogic
