// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/CommandTable.h"

#include <QString>
#include <vector>

namespace velix::protocol {

// One parameter as the reference shows it.
struct ParamReference
{
    QString name;          // "x1", as a script's error messages name it
    Range range;           // the values the row takes
    std::vector<int> only; // the values a script may give, when fewer than the range; else empty
    QString values;        // the values in words: "0 to 32767", or the rates "0=2400, …"
};

// One command of the table as a user reads it, in the chosen language: what velix commands
// prints, what the manual page and the documentation list, what the editor's completion shows.
struct CommandReference
{
    CommandId id;
    QString letters; // "LI"
    QString title;   // what it does
    std::vector<ParamReference> params;
    QString tail;    // what follows the parameters, in words; empty when nothing does
    QString answer;  // what the module answers, in words; empty when it answers nothing
    QString example; // one line of a script that sends it
};

CommandReference referenceOf(const CommandSpec& row);
// Every command, in the order of the table.
std::vector<CommandReference> commandReference();

// One command as plain text: its letters and title on the first line, then a line for each
// parameter, its tail, its answer and its example, indented. Ends with a newline.
QString formatCommand(const CommandReference& command);

} // namespace velix::protocol
