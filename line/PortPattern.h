// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"

#include <QString>
#include <QStringList>

namespace velix::line {

// The ports velix send's --port options name. A value with a glob character is a pattern that
// velix expands itself, since a quoted one reaches it as typed; any other value is a path.

// The value holds `*`, `?` or `[`.
bool isPattern(const QString& value);

// The paths the pattern matches now that exist (a link that leads nowhere does not, nor does a
// folder), in the order an operator counts them: ttyUSB2 before ttyUSB10. Empty when none.
QStringList matchingPorts(const QString& pattern);

// Every --port value in the order given, each pattern replaced by its matches. Fails, naming
// the value, when a pattern matches nothing or when one device is named twice, by whatever
// paths (a by-id link and the device it leads to): one device, one run. A path that does not
// exist is kept; its open fails when its run starts, and ends that port's run alone.
base::Result<QStringList> expandPorts(const QStringList& values);

// The ports the --port values name that are present now, in the order given, each device once
// (a pattern's matches, a path that exists); nothing is refused. What --wait-for-ports looks for.
QStringList presentPorts(const QStringList& values);

// The name of the link in byIdFolder that leads to port's device (port may be such a link
// itself); empty when there is none or no such folder.
QString byIdName(const QString& port,
                 const QString& byIdFolder = QStringLiteral("/dev/serial/by-id"));

} // namespace velix::line
