// SPDX-License-Identifier: MIT
#include "app/Keyboard.h"

#include "app/ReadingOrder.h"
#include "base/UiText.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTabBar>
#include <QWidget>

namespace velix::app {

namespace {

// Panels lie on top of each other; Tab skips the hidden ones, so one chain serves them all.
void chainTabOrder(QWidget* leftColumn, QTabBar* tabs, const QList<QWidget*>& panels)
{
    // The chain runs left column, then tab strip, then each panel in turn. setTabOrder links each
    // neighbouring pair, so a chain of a, b, c gives a→b and b→c.
    QList<QWidget*> chain = readingOrder(leftColumn);
    chain.append(tabs);
    for (QWidget* panel : panels)
        chain.append(readingOrder(panel));
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void addTabShortcuts(QWidget* window, QTabBar* tabs)
{
    for (int i = 0; i < tabs->count(); ++i) {
        // Tab index i maps to the digit key i+1: tab 0 gets Ctrl+1 and tab 4 gets Ctrl+5.
        const QKeySequence keys(Qt::CTRL | Qt::Key(Qt::Key_1 + i));
        auto* shortcut = new QShortcut(keys, window);
        // NativeText writes the key as the platform shows it, which is the text the tooltip
        // displays.
        tabs->setTabToolTip(i, keys.toString(QKeySequence::NativeText));
        QObject::connect(shortcut, &QShortcut::activated, tabs,
                         [tabs, i] { tabs->setCurrentIndex(i); });
    }
}

} // namespace

void installKeyboard(QWidget* window, QWidget* leftColumn, QTabBar* tabs,
                     const QList<QWidget*>& panels)
{
    chainTabOrder(leftColumn, tabs, panels);
    addTabShortcuts(window, tabs);
}

QString withKey(const QString& what, const QKeySequence& keys)
{
    return base::ui("%1 (%2)").arg(what, keys.toString(QKeySequence::NativeText));
}

QShortcut* addKey(QWidget* window, const QKeySequence& keys, QWidget* control, const QString& what)
{
    control->setToolTip(withKey(what, keys));
    // The shortcut is returned unconnected; the caller decides what it triggers.
    return new QShortcut(keys, window);
}

} // namespace velix::app
