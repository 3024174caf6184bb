// SPDX-License-Identifier: MIT
#include "base/ScaleOption.h"

#include "base/UiText.h"

namespace velix::base {

Result<int> readScale(const QString& text)
{
    bool ok = false;
    // Empty or non-numeric text fails toInt; "0" parses but fails the range check, so it is
    // refused.
    const int scale = text.toInt(&ok);
    if (ok && scale >= 1 && scale <= kMaxScale)
        return scale;
    return fail(ui("--scale %1: 1부터 %2까지의 정수여야 합니다").arg(text).arg(kMaxScale));
}

} // namespace velix::base
