// SPDX-License-Identifier: MIT
#include "app/Remembered.h"

#include "app/ExpectedScreenWindow.h"
#include "app/MainWindow.h"
#include "app/ScreenEditor.h"
#include "app/TrafficMonitor.h"
#include "app/WindowOnScreen.h"
#include "applogic/Settings.h"
#include "panels/BmpPanel.h"
#include "panels/FolderLists.h"

#include <QEvent>
#include <QFileInfo>

namespace velix::app {

namespace {

// Writes the places down when the window is asked to close, before it takes the monitor with it.
class CloseWatch : public QObject
{
public:
    // Parented to the window, so the watch is deleted with it.
    CloseWatch(MainWindow& window, applogic::Settings& settings)
        : QObject(&window), m_window(window), m_settings(settings)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Reacts only to the window's own Close event, writing its place and the monitor's and
        // expected screen's geometry and visibility.
        if (watched == &m_window && event->type() == QEvent::Close) {
            m_settings.setWindowPlace(placeOf(m_window));
            const TrafficMonitor* monitor = m_window.trafficMonitor();
            m_settings.setMonitor(monitor->saveGeometry(), monitor->isVisible());
            const ExpectedScreenWindow* expected = m_window.expectedScreen();
            m_settings.setExpectedScreen(expected->saveGeometry(), expected->isVisible());
        }
        // Returning false passes the event on to the window's closeEvent, which may still keep the
        // window open; the places have been written either way.
        return false;
    }

private:
    MainWindow& m_window;
    applogic::Settings& m_settings;
};

bool isFolder(const QString& path)
{
    // Empty paths and folders that no longer exist are ignored, so the panel keeps its own
    // folders.
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

void rememberIn(MainWindow& window, applogic::Settings& settings)
{
    panels::BmpPanel& bmp = *window.bmpPanel();
    if (isFolder(settings.bmpFolder()))
        bmp.folderLists().setFolder(settings.bmpFolder());
    if (isFolder(settings.directLoadFolder()))
        bmp.setDirectLoadFolder(settings.directLoadFolder());
    // Without a stored place the window keeps its default placement.
    if (const auto place = settings.windowPlace())
        window.setPlace(*place);
    // An empty stored geometry leaves the monitor where it would start.
    if (const QByteArray geometry = settings.monitorGeometry(); !geometry.isEmpty())
        window.trafficMonitor()->restoreGeometry(geometry);
    if (const QByteArray geometry = settings.expectedScreenGeometry(); !geometry.isEmpty())
        window.expectedScreen()->restoreGeometry(geometry);
    window.screenEditor()->remember(settings);

    // Later folder changes go straight back to settings; the lambdas hold settings by reference,
    // so settings must outlive the window, whose lifetime ends these connections.
    QObject::connect(&bmp.folderLists(), &panels::FolderLists::folderChanged, &window,
                     [&settings](const QString& folder) { settings.setBmpFolder(folder); });
    QObject::connect(&bmp, &panels::BmpPanel::directLoadFolderChanged, &window,
                     [&settings](const QString& folder) { settings.setDirectLoadFolder(folder); });
    // The close watch is added last, once everything it reads has been restored.
    window.installEventFilter(new CloseWatch(window, settings));
}

} // namespace velix::app
