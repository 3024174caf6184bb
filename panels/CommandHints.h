// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <vector>

namespace velix::panels {

// A word that may start a line of a script, and what the completion shows for it.
struct CommandHint
{
    QString word; // what completion writes: a command's two letters or a keyword
    QString hint; // the word, what it does and its parameters by name with their ranges
};

// Every command of the table, from its row, in the chosen language, then the keywords of the
// script language.
std::vector<CommandHint> commandHints();

} // namespace velix::panels
