// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"
#include "protocol/Script.h"

#include <QString>

namespace velix::bitmap {

// Larger files are no script anyone wrote or saved from the monitor; reading stops there, so a
// device or a pipe that never ends costs no more than this.
inline constexpr qint64 kMaxScriptBytes = 16 * 1024 * 1024;

// What may stand at a script's name. The panel reads regular files only: a pipe would hold
// the window until something writes to it. velix also reads a pipe (`velix send <(make)`),
// as any command-line tool does. Neither reads a device, which may never end.
enum class ScriptSource { RegularFile, FileOrPipe };

// A script's text, or why there is none. A problem found on a line (bytes that are not UTF-8)
// names that line, counted from 1; any other problem is about the file as a whole (line 0).
using ScriptText = base::Result<QString, protocol::ScriptError>;

// Reads the script at path (a symbolic link is followed to what it names): a regular file, or
// a pipe when `accepts` allows one, of at most kMaxScriptBytes, in UTF-8.
ScriptText readScriptFile(const QString& path, ScriptSource accepts);

// Reads a script from an open descriptor (standard input) whatever it is, with the same limit.
// The descriptor is left open; a second read finds it at its end, as cat would.
ScriptText readScriptDescriptor(int fd);

} // namespace velix::bitmap
