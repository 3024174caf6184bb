// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace velix::cli {

// The options of "velix commands".
void addCommandsOptions(QCommandLineParser& parser);

// The whole reference for the documentation, in the chosen language: a Markdown table, and
// the body of the manual page's section (troff). The build writes both from the table.
QString markdownReference();
QString manReference();

// velix commands [LETTERS...]: the module's commands from the command table, every one or the
// ones named (in either case), as plain text, Markdown or troff (--format). Returns the exit
// status: 0, or 2 for an unknown command or format, said on standard error.
int commandsCommand(const QCommandLineParser& parser, const QStringList& letters);

} // namespace velix::cli
