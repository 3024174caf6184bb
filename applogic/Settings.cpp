// SPDX-License-Identifier: MIT
#include "applogic/Settings.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace velix::applogic {

namespace {
const QString kPortKey = QStringLiteral("port");
const QString kLanguageKey = QStringLiteral("language");
const QString kBmpFolderKey = QStringLiteral("folders/bmp");
const QString kDirectLoadKey = QStringLiteral("folders/directLoad");
const QString kEditorFileKey = QStringLiteral("editor/file");
const QString kEditorFolderKey = QStringLiteral("folders/editor");
// The place of earlier versions ("window/place", the frame's corner) is left unread: put back
// as the client's corner it was what made the window walk.
const QString kWindowClientKey = QStringLiteral("window/client");
const QString kWindowFrameKey = QStringLiteral("window/frame");
const QString kMonitorGroup = QStringLiteral("monitor");
const QString kExpectedScreenGroup = QStringLiteral("expectedScreen");

// Where QSettings keeps a user's settings for the program, named whole so that it reads only
// this file (not also the fallbacks beside it, which the panel never writes).
QString defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/velix-panel/velix-panel.ini");
}

// Looked at before QSettings opens it, which would wait on a pipe for ever. A link to a regular
// file is a regular file; nothing there yet is fine, the first change makes it.
Settings::FileState lookAt(const QString& file)
{
    const QFileInfo info(file);
    return !info.exists() || info.isFile() ? Settings::FileState::Fine
                                           : Settings::FileState::NotAFile;
}

} // namespace

Settings::Settings() : Settings(defaultFile()) {}

// Passed over, the settings have no file: QSettings then keeps the values in memory and its
// writes go nowhere.
Settings::Settings(const QString& file)
    : m_file(file), m_state(lookAt(file)),
      m_settings(m_state == FileState::Fine ? file : QString(), QSettings::IniFormat)
{
    if (m_state == FileState::Fine && m_settings.status() == QSettings::AccessError)
        m_state = FileState::Unreadable;
}

QString Settings::port() const
{
    return m_settings.value(kPortKey).toString();
}

void Settings::setPort(const QString& port)
{
    store(kPortKey, port);
}

QString Settings::language() const
{
    return m_settings.value(kLanguageKey).toString();
}

void Settings::setLanguage(const QString& code)
{
    store(kLanguageKey, code);
}

QString Settings::bmpFolder() const
{
    return m_settings.value(kBmpFolderKey).toString();
}

void Settings::setBmpFolder(const QString& folder)
{
    store(kBmpFolderKey, folder);
}

QString Settings::directLoadFolder() const
{
    return m_settings.value(kDirectLoadKey).toString();
}

void Settings::setDirectLoadFolder(const QString& folder)
{
    store(kDirectLoadKey, folder);
}

QString Settings::editorFile() const
{
    return m_settings.value(kEditorFileKey).toString();
}

void Settings::setEditorFile(const QString& path)
{
    store(kEditorFileKey, path);
}

QString Settings::editorFolder() const
{
    return m_settings.value(kEditorFolderKey).toString();
}

void Settings::setEditorFolder(const QString& folder)
{
    store(kEditorFolderKey, folder);
}

std::optional<WindowPlace> Settings::windowPlace() const
{
    const QRect client = m_settings.value(kWindowClientKey).toRect();
    if (!client.isValid())
        return std::nullopt;
    return WindowPlace{client, m_settings.value(kWindowFrameKey).toRect()};
}

void Settings::setWindowPlace(const WindowPlace& place)
{
    m_settings.setValue(kWindowFrameKey, place.frame);
    store(kWindowClientKey, place.client);
}

QByteArray Settings::monitorGeometry() const
{
    return toolGeometry(kMonitorGroup);
}

bool Settings::monitorShown() const
{
    return toolShown(kMonitorGroup);
}

void Settings::setMonitor(const QByteArray& geometry, bool shown)
{
    setTool(kMonitorGroup, geometry, shown);
}

QByteArray Settings::expectedScreenGeometry() const
{
    return toolGeometry(kExpectedScreenGroup);
}

bool Settings::expectedScreenShown() const
{
    return toolShown(kExpectedScreenGroup);
}

void Settings::setExpectedScreen(const QByteArray& geometry, bool shown)
{
    setTool(kExpectedScreenGroup, geometry, shown);
}

QByteArray Settings::toolGeometry(const QString& group) const
{
    return m_settings.value(group + QStringLiteral("/geometry")).toByteArray();
}

bool Settings::toolShown(const QString& group) const
{
    return m_settings.value(group + QStringLiteral("/shown"), false).toBool();
}

void Settings::setTool(const QString& group, const QByteArray& geometry, bool shown)
{
    m_settings.setValue(group + QStringLiteral("/geometry"), geometry);
    store(group + QStringLiteral("/shown"), shown);
}

void Settings::store(const QString& key, const QVariant& value)
{
    m_settings.setValue(key, value);
    m_settings.sync();
}

void Settings::reset()
{
    m_settings.clear();
    m_settings.sync();
}

} // namespace velix::applogic
