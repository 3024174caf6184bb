// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

namespace velix::app {

// The panel was drawn in "굴림". Where that face is missing, the first installed Korean
// face of a short list takes its place, so Hangul never shows as boxes.
QString koreanFamily();

QFont koreanFont(double pointSize, bool bold = false);

} // namespace velix::app
