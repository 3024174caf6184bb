// SPDX-License-Identifier: MIT
#pragma once

#include "applogic/WindowPlace.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <optional>

namespace velix::applogic {

// What the panel remembers between runs, in ~/.config/velix-panel/. A file that cannot be
// read gives the defaults and one that cannot be written loses the change; neither stops the
// program.
class Settings
{
public:
    // What was found where the settings live. Only a regular file (or none yet) is read: a
    // pipe would hold the panel before its window appears, and a device may never end. Anything
    // else is passed over, neither read nor written, and changes last for this run.
    enum class FileState { Fine, NotAFile, Unreadable };

    Settings();
    // A file of its own (for tests).
    explicit Settings(const QString& file);

    FileState fileState() const { return m_state; }
    QString fileName() const { return m_file; }

    // The port the user chose last; empty when none was.
    QString port() const;
    void setPort(const QString& port);
    // The language the user switched to last ("ko", "en"); empty when never.
    QString language() const;
    void setLanguage(const QString& code);
    // The BMP tab's folder, and the folder the direct load's dialog opened last.
    QString bmpFolder() const;
    void setBmpFolder(const QString& folder);
    QString directLoadFolder() const;
    void setDirectLoadFolder(const QString& folder);
    // The script the screen editor had open last, and the folder its dialogs opened last.
    QString editorFile() const;
    void setEditorFile(const QString& path);
    QString editorFolder() const;
    void setEditorFolder(const QString& folder);
    // Where the main window stood; nothing before the first run ends.
    std::optional<WindowPlace> windowPlace() const;
    void setWindowPlace(const WindowPlace& place);
    // The traffic monitor's window: its place and size, and whether it was shown.
    QByteArray monitorGeometry() const;
    bool monitorShown() const;
    void setMonitor(const QByteArray& geometry, bool shown);
    // The expected screen's window, the same way.
    QByteArray expectedScreenGeometry() const;
    bool expectedScreenShown() const;
    void setExpectedScreen(const QByteArray& geometry, bool shown);
    // Forgets everything.
    void reset();

private:
    // A window of its own beside the main one, kept under `group`: "geometry" and "shown".
    QByteArray toolGeometry(const QString& group) const;
    bool toolShown(const QString& group) const;
    void setTool(const QString& group, const QByteArray& geometry, bool shown);
    // Writes at once, so a crash keeps what was chosen.
    void store(const QString& key, const QVariant& value);

    QString m_file;
    FileState m_state;
    QSettings m_settings;
};

} // namespace velix::applogic
