// SPDX-License-Identifier: MIT
#include "app/Settings.h"

namespace velix::app {

namespace {
const QString kPortKey = QStringLiteral("port");
}

// An INI file in user scope, with "velix-panel" as both the organization and the application name.
Settings::Settings()
    : m_settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("velix-panel"),
                 QStringLiteral("velix-panel"))
{
}

Settings::Settings(const QString& file) : m_settings(file, QSettings::IniFormat) {}

QString Settings::port() const
{
    return m_settings.value(kPortKey).toString();
}

void Settings::setPort(const QString& port)
{
    m_settings.setValue(kPortKey, port);
    // Written at once rather than left for QSettings to write later.
    m_settings.sync();
}

void Settings::reset()
{
    // Clears every key, then writes the empty file at once.
    m_settings.clear();
    m_settings.sync();
}

} // namespace velix::app
