// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"

#include <QString>

#include <utility>

namespace velix::emulator {

// The emulator's announcement: a symbolic link velix-emulator-N in the runtime folder to the
// pseudo-terminal, under the first free number, removed again when the emulator ends.
class AnnouncingLink
{
public:
    explicit AnnouncingLink(QString folder) : m_folder(std::move(folder)) {}
    AnnouncingLink(const AnnouncingLink&) = delete;
    AnnouncingLink& operator=(const AnnouncingLink&) = delete;
    ~AnnouncingLink() { withdraw(); }

    // Announces `device` in place of what was announced before. Without a folder nothing is
    // announced and nothing is wrong; fails, saying why, when no link could be made there.
    base::Result<void> announce(const QString& device);
    // Removes the link, if it is still ours.
    void withdraw();
    QString path() const { return m_path; }

private:
    QString m_folder;
    QString m_path;
    QString m_device;
};

} // namespace velix::emulator
