// SPDX-License-Identifier: MIT
#pragma once

#include "cli/ScriptSources.h"

#include <QString>
#include <QStringList>

namespace velix::cli {

// What "velix send" runs on a production line: many ports, or one named by a pattern, or a
// report asked for.
struct LineOptions
{
    QStringList ports; // --port values as given: paths and patterns
    qint32 baudRate = 0;
    QString report;       // --report FILE, JSON; empty for none
    QString junit;        // --junit FILE, JUnit XML; empty for none
    int waitForPorts = 0; // --wait-for-ports N; 0 to run once on the ports there are
};

// Whether the options ask for the line rather than one port: more than one --port, a
// pattern, a report, or waiting for ports.
bool wantsLine(const QStringList& ports, const LineOptions& options);

// Checks the ports (a pattern that matches nothing, one device named twice) before any is
// opened; the message when they are wrong (exit status 2).
QString portProblem(const LineOptions& options);

// Runs the checked items on every port at once and returns the exit status: 0 when every
// port succeeded, 1 when any failed or a report could not be written. One result line per
// port on standard output as it finishes, then a summary; on a terminal, the progress of each
// port meanwhile. Needs a running application; returns when done.
int sendToLine(const CheckedScripts& scripts, const LineOptions& options);

} // namespace velix::cli
