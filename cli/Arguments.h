// SPDX-License-Identifier: MIT
#pragma once

#include "cli/ScriptSources.h"

#include <QStringList>
#include <vector>

class QCommandLineParser;

namespace velix::cli {

// The command of a velix command line ("send", "render"): its first argument that is neither
// an option nor the value of --lang; empty when there is none.
QString commandOf(const QStringList& arguments);

// The scripts of a command line in the order given, -e lines among the files where they
// stand (QCommandLineParser keeps the two apart). The parser has read the same arguments;
// where the walk here reads them otherwise than it did, the parser's reading wins, -e lines
// first.
std::vector<ScriptSource> sourcesOf(const QStringList& arguments, const QCommandLineParser& parser);

} // namespace velix::cli
