// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QFontMetrics;

namespace velix::app {

// `text` on one line (line breaks as blanks) within `width` pixels of `metrics`. What the
// panel says ends in what matters (a script's "FILE:LINE: what went wrong", a port's advice),
// so nothing is cut from the end while a path can give room: paths lose their middle folders
// first ("/home/…/slow.velix:39:"), keeping their file name. Only then is the line cut
// after its first words (in at most a third of the room), so its subject and its end stay.
QString fitLine(const QString& text, const QFontMetrics& metrics, int width);

} // namespace velix::app
