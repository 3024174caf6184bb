// SPDX-License-Identifier: MIT
#pragma once

#include "FakePortDevice.h"
#include "app/MainWindow.h"
#include "app/StatusBar.h"
#include "demos/RandomSequence.h"
#include "link/SerialLink.h"
#include "protocol/BaudRates.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QtTest>

// The real main window on a recording port, shown, with helpers to reach its controls by
// the names of the manual and to click them as a user would.
struct PanelFixture
{
    FakePortDevice* fake = new FakePortDevice;
    velix::link::SerialLink link{fake, velix::protocol::kStartBaudRate};
    velix::demos::RandomSequence random;
    velix::app::MainWindow window{link, random, {QStringLiteral("/dev/ttyFAKE0")}};

    PanelFixture() { window.show(); }

    template <typename W = QWidget> W* find(const QString& name) const
    {
        W* w = window.findChild<W*>(name);
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }
    // Shows the tab that holds the control, then clicks it; returns what was written.
    QByteArray click(const QString& name)
    {
        auto* button = find<QAbstractButton>(name);
        if (!button)
            return "no such button";
        showTabOf(button);
        fake->writes.clear();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        return fake->written();
    }
    void setText(const QString& name, const QString& text)
    {
        if (auto* field = find<QLineEdit>(name))
            field->setText(text);
        else if (auto* edit = find<QPlainTextEdit>(name))
            edit->setPlainText(text);
    }
    void showTabOf(QWidget* w);
};

inline void PanelFixture::showTabOf(QWidget* w)
{
    static const char* const panels[] = {"fraFont", "fraSystem", "fraGraphic", "fraData", "fraBMP"};
    for (int tab = 0; tab < 5; ++tab) {
        auto* panel = window.findChild<QWidget*>(QString::fromLatin1(panels[tab]));
        if (panel && panel->isAncestorOf(w))
            window.tabMain()->setCurrentIndex(tab);
    }
}
