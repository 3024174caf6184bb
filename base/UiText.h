// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QString>

namespace velix::base {

// A text the user reads, in the language chosen at start: Korean, as written here, unless
// an English translation is loaded (--lang en). The Korean text is its own key, so a text
// without a translation still shows as written. Text that goes to the module never passes
// through here: the bytes on the line do not change with the language.
inline QString ui(const char* korean)
{
    return qtTrId(korean);
}

} // namespace velix::base
