// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"
#include "cli/ScriptSources.h"

#include <QString>
#include <QStringList>

namespace velix::cli {

// What "velix send" runs on a production line: many ports, or one named by a pattern, or a
// report asked for.
struct LineOptions
{
    // The --port values: as given (paths and patterns) until withPorts(), then the ports to run
    // on, each pattern replaced by its matches; with --wait-for-ports they stay as given, to be
    // looked for in every round.
    QStringList ports;
    qint32 baudRate = 0;
    QString report;       // --report FILE, JSON; empty for none
    QString junit;        // --junit FILE, JUnit XML; empty for none
    int waitForPorts = 0; // --wait-for-ports N; 0 to run once on the ports there are
};

// Whether the options ask for the line rather than one port: more than one --port, a
// pattern, a report, or waiting for ports.
bool wantsLine(const LineOptions& options);

// The options with their ports found, once, before any is opened: the run then takes the ports
// found here, even if a pattern would match otherwise by the time the scripts are read. Fails
// when a pattern matches nothing or one device is named twice (exit status 2).
base::Result<LineOptions> withPorts(LineOptions options);

// Runs the checked items on every port at once and returns the exit status: 0 when every
// port succeeded, 1 when any failed or a report could not be written. One result line per
// port on standard output as it finishes, then a summary; on a terminal, the progress of each
// port meanwhile. Needs a running application; returns when done.
int sendToLine(const CheckedScripts& scripts, const LineOptions& options);

} // namespace velix::cli
