// SPDX-License-Identifier: MIT
#pragma once

#include "link/PortDevice.h"

#include <QString>

namespace velix::link {

// Why a port could not be opened or went away, in words an engineer at the bench can act on.
// The panel and velix say it alike. The texts are in the programs' catalogue like every
// other (marked by qtTrId, as link/ has no texts of its own module to include).
QString describe(const PortError& error, const QString& port);

} // namespace velix::link
