// SPDX-License-Identifier: MIT
#pragma once

#include "applogic/WindowPlace.h"
#include "bitmap/ImageFile.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace velix::app {

class MainWindow;

// What the user has made of the window that building it again, in another language, must not
// lose: what the fields hold, the check boxes and the slider, the tab shown, the BMP tab's
// folders, the places of the window, the monitor and the expected screen (and whether each
// is shown), the size of the image file last converted, and the screen editor's file (its
// text is one of the fields).
struct WindowState
{
    // Keyed by object name and, for controls that share a name, their place among them.
    QHash<QString, QString> texts;
    QHash<QString, int> values;
    int tab = 0;
    QString bmpFolder;
    QString directLoadFolder;
    applogic::WindowPlace place;
    QByteArray monitorGeometry;
    bool monitorShown = false;
    QByteArray expectedGeometry;
    bool expectedShown = false;
    bitmap::ImageTotal imageTotal;
    // The screen editor's file, whether its text holds a change not saved, and its window.
    QString editorPath;
    bool editorModified = false;
    bool editorShown = false;
    QByteArray editorGeometry;
};

WindowState captureState(MainWindow& window);
// Puts the state into a window built but not yet shown. Nothing is sent: a check box that
// sends when it changes is set without its signals.
void restoreState(MainWindow& window, const WindowState& state);

} // namespace velix::app
