// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"
#include "line/PortResult.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace velix::line {

// The records a line's own systems read of a run of velix send, one entry per port in the
// order given: a JSON array (--report) and a JUnit XML test report (--junit), which test
// stations and CI servers take. docs/reports.md describes both field by field.

QByteArray jsonReport(const std::vector<PortResult>& results);

// How a JUnit test case is named: by its port ("/dev/ttyUSB0 (by-id name)"), or, where one port
// serves module after module (--wait-for-ports), by its unit and port ("17. /dev/ttyUSB0"), as
// the result lines are, so that no two cases of the report share a name.
enum class CaseNames { Ports, Units };

QByteArray junitReport(const std::vector<PortResult>& results, CaseNames names = CaseNames::Ports);

// Writes a report whole or not at all: whatever stood at the path stays as it was unless the
// new report replaced it complete. A failure names the path and the system's reason.
base::Result<void> writeReport(const QString& path, const QByteArray& bytes);

} // namespace velix::line
