// SPDX-License-Identifier: MIT
#pragma once

#include "link/PortDevice.h"

#include <QString>

namespace velix::cli {

// Why a port could not be opened or went away, in the panel's words.
QString describe(const link::PortError& error, const QString& port);

} // namespace velix::cli
