// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"
#include "protocol/Script.h"

#include <QString>
#include <vector>

namespace velix::cli {

// Where the items of a velix command come from, in the order of the command line.
struct ScriptSource
{
    enum class Kind {
        File,          // a script file; its relative paths are taken from its folder
        StandardInput, // "-"; relative paths from the current folder
        Line,          // one -e line; relative paths from the current folder
    };
    Kind kind = Kind::File;
    QString text;     // the file's name, or the -e line itself
    int lineBase = 1; // the number of its first line in messages (an -e line: its count)
};

// The name a message gives a source: the file as given, "-" for standard input, "-e" for the
// command line's -e lines, each counted as a line of its own ("-e:2" is the second -e).
QString sourceName(const ScriptSource& source);

// Every item of every source, each with the "NAME:LINE" it came from.
struct CheckedScripts
{
    std::vector<protocol::ScriptItem> items;
    std::vector<QString> places;
};

// Reads and checks every source whole before anything is done with any of them: the
// language of each line, and that each loaded file can be sent and each downloaded folder is
// a folder, so that a run either starts with all of it right or not at all.
// Fails with the first error as "NAME:LINE: what is wrong".
base::Result<CheckedScripts> checkScripts(const std::vector<ScriptSource>& sources);

} // namespace velix::cli
