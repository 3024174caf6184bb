// SPDX-License-Identifier: MIT
#pragma once

#include "applogic/TrafficReader.h"
#include "base/Result.h"

#include <QString>
#include <vector>

namespace velix::applogic {

// The monitor's lines as a command script that sends the same again.
struct TrafficScript
{
    QString text;
    int commands = 0; // lines that send something (bytes, a download, a direct load)
};

// One script line for each line sent, in order: a pause of more than kScriptPauseMs before
// it as a wait, an answer as a comment, a download or direct load as the one line that runs
// it again (its bytes and the module's answers are left out: the line stands for them).
// Messages the user was told are no traffic and are left out. Paths inside `folder`, the
// script's own, are written relative to it.
TrafficScript trafficScript(const std::vector<const TrafficLine*>& lines, const QString& folder);

// Pauses up to this long are the time the panel takes between writes, not the user's.
inline constexpr qint64 kScriptPauseMs = 50;

// Writes the script to `path` in UTF-8, whole or not at all.
base::Result<void> saveScript(const QString& path, const QString& text);

} // namespace velix::applogic
