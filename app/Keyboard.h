// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

class QKeySequence;
class QShortcut;
class QTabBar;
class QWidget;

namespace velix::app {

// The window's keyboard: Tab walks the left column, then the tab strip, then the panel shown,
// each area in its reading order (see readingOrder); Ctrl+1 to Ctrl+5 choose the tabs. Enter
// in a field presses its button where the panels wire their buttons (pressOnEnter).
void installKeyboard(QWidget* window, QWidget* leftColumn, QTabBar* tabs,
                     const QList<QWidget*>& panels);

// What a control does and the key that does the same, for its tooltip: "종료 (Ctrl+Q)".
QString withKey(const QString& what, const QKeySequence& keys);

// A key of the window that does what `control` does; the control's tooltip, `what`, names it,
// as a key nobody can see is a key nobody uses. Connect the shortcut's activated().
QShortcut* addKey(QWidget* window, const QKeySequence& keys, QWidget* control, const QString& what);

} // namespace velix::app
