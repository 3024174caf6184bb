// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

class QTabBar;
class QWidget;

namespace velix::app {

// The window's keyboard: Tab walks the left column, then the tab strip, then the panel shown,
// each area in its reading order (see readingOrder); Ctrl+1 to Ctrl+5 choose the tabs. Enter
// in a field presses its button where the panels wire their buttons (pressOnEnter).
void installKeyboard(QWidget* window, QWidget* leftColumn, QTabBar* tabs,
                     const QList<QWidget*>& panels);

} // namespace velix::app
