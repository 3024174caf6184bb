// SPDX-License-Identifier: MIT
#include "app/WindowState.h"

#include "app/ExpectedScreenWindow.h"
#include "app/MainWindow.h"
#include "app/ScreenEditor.h"
#include "app/TrafficMonitor.h"
#include "app/WindowOnScreen.h"
#include "panels/BmpPanel.h"
#include "panels/FolderLists.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabBar>

#include <functional>

namespace velix::app {

namespace {

// Calls visit with each control of type T and its key: its object name, and its place among
// the controls of that name, which two windows built alike share.
template <typename T>
void eachControl(MainWindow& window, const std::function<void(T*, QString)>& visit)
{
    // Counts the controls of each name met so far, so two line edits both named "path" get the
    // keys "path#0" and "path#1" in the order findChildren returns them; a second window built
    // alike returns them in the same order, so the keys match.
    QHash<QString, int> seen;
    for (T* control : window.findChildren<T*>()) {
        const QString name = control->objectName();
        // A control without an object name gets no key, so it is neither captured nor restored.
        if (name.isEmpty())
            continue;
        visit(control, name + u'#' + QString::number(seen[name]++));
    }
}

} // namespace

// Reads each named control by type, then the main window's own parts, into one value that
// restoreState can put back into a freshly built window.
WindowState captureState(MainWindow& window)
{
    WindowState state;
    eachControl<QLineEdit>(window, [&](QLineEdit* edit, const QString& key) {
        state.texts.insert(key, edit->text());
    });
    eachControl<QPlainTextEdit>(window, [&](QPlainTextEdit* edit, const QString& key) {
        state.texts.insert(key, edit->toPlainText());
    });
    eachControl<QCheckBox>(window, [&](QCheckBox* box, const QString& key) {
        // A check box is stored as 1 or 0 so that it can share the integer map with the sliders.
        state.values.insert(key, box->isChecked() ? 1 : 0);
    });
    eachControl<QAbstractSlider>(window, [&](QAbstractSlider* slider, const QString& key) {
        state.values.insert(key, slider->value());
    });
    state.tab = window.tabMain()->currentIndex();
    state.bmpFolder = window.bmpPanel()->folderLists().folder();
    state.directLoadFolder = window.bmpPanel()->directLoadFolder();
    // Read through placeOf, so a shown window gives the frame the window manager drew, not one the
    // widget learns of only on its next move.
    state.place = placeOf(window);
    state.monitorGeometry = window.trafficMonitor()->saveGeometry();
    state.monitorShown = window.trafficMonitor()->isVisible();
    state.expectedGeometry = window.expectedScreen()->saveGeometry();
    state.expectedShown = window.expectedScreen()->isVisible();
    state.imageTotal = window.imageTotal();
    const ScreenEditor& editor = *window.screenEditor();
    state.editorPath = editor.path();
    state.editorModified = editor.isModified();
    state.editorShown = editor.isVisible();
    state.editorGeometry = editor.saveGeometry();
    return state;
}

// A key missing from the state leaves its control as building the window set it.
void restoreState(MainWindow& window, const WindowState& state)
{
    eachControl<QLineEdit>(window, [&](QLineEdit* edit, const QString& key) {
        if (state.texts.contains(key))
            edit->setText(state.texts.value(key));
    });
    eachControl<QPlainTextEdit>(window, [&](QPlainTextEdit* edit, const QString& key) {
        if (state.texts.contains(key))
            edit->setPlainText(state.texts.value(key));
    });
    eachControl<QCheckBox>(window, [&](QCheckBox* box, const QString& key) {
        // The blocker lives until the lambda returns, so setChecked below changes the box without
        // emitting toggled.
        const QSignalBlocker quiet(box);
        if (state.values.contains(key))
            box->setChecked(state.values.value(key) != 0);
    });
    eachControl<QAbstractSlider>(window, [&](QAbstractSlider* slider, const QString& key) {
        const QSignalBlocker quiet(slider);
        if (state.values.contains(key))
            slider->setValue(state.values.value(key));
    });
    window.tabMain()->setCurrentIndex(state.tab);
    // An empty folder leaves the folder lists as they were built.
    if (!state.bmpFolder.isEmpty())
        window.bmpPanel()->folderLists().setFolder(state.bmpFolder);
    window.bmpPanel()->setDirectLoadFolder(state.directLoadFolder);
    window.setPlace(state.place);
    // An empty array means no geometry was saved, and the window keeps the size and place it was
    // built with.
    if (!state.monitorGeometry.isEmpty())
        window.trafficMonitor()->restoreGeometry(state.monitorGeometry);
    if (!state.expectedGeometry.isEmpty())
        window.expectedScreen()->restoreGeometry(state.expectedGeometry);
    window.imageTotal() = state.imageTotal;
    ScreenEditor& editor = *window.screenEditor();
    // The editor's text has already come back with the plain text edits above; this hands it the
    // file path and whether that text holds unsaved changes.
    editor.takeOver(state.editorPath, state.editorModified);
    if (!state.editorGeometry.isEmpty())
        editor.restoreGeometry(state.editorGeometry);
}

} // namespace velix::app
