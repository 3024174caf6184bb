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
// is shown), and the size of the image file last converted.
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
};

WindowState captureState(MainWindow& window);
// Puts the state into a window built but not yet shown. Nothing is sent: a check box that
// sends when it changes is set without its signals.
void restoreState(MainWindow& window, const WindowState& state);

} // namespace velix::app
