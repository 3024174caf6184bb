// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace velix::link {

// What makes a virtual module's announcement (a symbolic link in the runtime folder) worth
// opening. The panel opens what it finds there at start and sets its line mode, so a link
// planted by another user could make it take over any terminal: only the user's own links,
// in a folder nobody else can write to, to a pseudo-terminal, are believed.

// The folder is the user's own and no one else may write in it.
bool isPrivateFolder(const QString& folder);

// The pseudo-terminal the link leads to, when the link is the user's own and leads to a
// pseudo-terminal's slave device (/dev/pts/N); empty for anything else.
QString ownLinkToPseudoTerminal(const QString& linkPath);

} // namespace velix::link
