// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"
#include "protocol/Script.h"

#include <QString>

namespace velix::bitmap {

// What a run would find wrong with an item's file or folder, checked before a script's first
// byte: a direct load's file that the module cannot take, or a download's folder that is not
// a folder, would otherwise end the run halfway. A folder's conversion can still fail when its
// line comes; the run then ends there and says why.
base::Result<void> checkScriptItem(const protocol::ScriptItem& item);

} // namespace velix::bitmap
