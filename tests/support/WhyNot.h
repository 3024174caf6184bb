// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"

#include <QString>

// What a failed result says, or nothing when it succeeded: the message of a QVERIFY2.
template <typename T> QString whyNot(const velix::base::Result<T>& result)
{
    return result ? QString() : result.error();
}
