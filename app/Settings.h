// SPDX-License-Identifier: MIT
#pragma once

#include <QSettings>
#include <QString>

namespace velix::app {

// What the panel remembers between runs, in ~/.config/velix-panel/. A file that cannot be
// read gives the defaults and one that cannot be written loses the change; neither stops the
// program.
class Settings
{
public:
    Settings();
    // A file of its own (for tests).
    explicit Settings(const QString& file);

    // The port the user chose last; empty when none was.
    QString port() const;
    void setPort(const QString& port);
    // Forgets everything.
    void reset();

private:
    QSettings m_settings;
};

} // namespace velix::app
