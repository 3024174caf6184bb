// SPDX-License-Identifier: MIT
#pragma once

#include "cli/ScriptSources.h"

#include <QString>
#include <QtGlobal>

namespace velix::cli {

// What "velix send" opens: the named port, or the panel's default order of ports.
struct SendOptions
{
    QString port;
    qint32 baudRate = 0;
};

// Runs the checked items on the port and returns the exit status: 0 when everything went
// out and every query was answered, 1 when the port or the module failed (said on standard
// error). Answers go to standard output, one line each; a download's progress to standard
// error when that is a terminal. Needs a running application; returns when done.
int sendItems(const CheckedScripts& scripts, const SendOptions& options);

// --dry-run: one line a item, the bytes in hex; a pause, a download or a load says what it
// would do.
QStringList dryRunLines(const CheckedScripts& scripts);

} // namespace velix::cli
