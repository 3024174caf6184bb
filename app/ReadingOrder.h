// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

class QWidget;

namespace velix::app {

// The controls of an area that Tab stops at, in the order a reader meets them: lines from top
// to bottom, each from left to right, where a line is whatever stands side by side. A frame
// or group is read whole where it stands. Controls beside each other line by line (a button
// and its fields) form one table read by lines; blocks whose lines do not meet one to one (a
// column of frames beside a column of buttons) are read one column after the other.
QList<QWidget*> readingOrder(QWidget* area);

} // namespace velix::app
