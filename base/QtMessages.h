// SPDX-License-Identifier: MIT
#pragma once

namespace velix::base {

// A command-line program prints only its own words: Qt's debug notes, information and
// warnings (a runtime folder it would like, a font it substitutes) are dropped, and only its
// critical and fatal messages, which end or break the run, reach standard error. Installed
// before the application object, whose making is where most of them are said.
void passOnlyQtErrors();

} // namespace velix::base
