// SPDX-License-Identifier: MIT
#pragma once

#include "app/MainWindow.h"
#include "app/StatusBar.h"
#include "demos/RandomSequence.h"
#include "link/QtSerialDevice.h"
#include "link/SerialLink.h"
#include "protocol/BaudRates.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QtTest>

// How long the windows of these tests wait for an answer: shorter than the module's own
// wait, so that silent modules do not slow the tests down, and long enough that a module in
// a process starved by a machine busy with other tests still answers in time.
inline constexpr std::chrono::milliseconds kTestReplyWait{800};

// The real window on a real port at `path` (a pseudo-terminal), with the wait for answers
// shortened to kTestReplyWait.
struct PtyWindow
{
    velix::link::SerialLink link{new velix::link::QtSerialDevice, velix::protocol::kStartBaudRate};
    velix::demos::RandomSequence random;
    velix::app::MainWindow window;

    explicit PtyWindow(const QString& path, std::chrono::milliseconds replyTimeout = kTestReplyWait)
        : window(link, random, {path})
    {
        link.setReplyTimeout(replyTimeout);
        window.show();
    }
    template <typename W = QWidget> W* find(const char* name) const
    {
        return window.findChild<W*>(QString::fromLatin1(name));
    }
    void click(const char* name, int tab)
    {
        window.tabMain()->setCurrentIndex(tab);
        auto* button = find<QPushButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    QString label(const char* name) const { return find<QLabel>(name)->text(); }
    QString status() const { return window.statusBarWidget()->message(); }
};

// The message box the panel has open, if any.
inline QMessageBox* openNotice()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// "title|text" of the open message box, which it then closes; empty when none is open.
inline QString takeNotice()
{
    QMessageBox* box = openNotice();
    if (!box)
        return {};
    const QString seen = box->windowTitle() + u'|' + box->text();
    box->close();
    return seen;
}
