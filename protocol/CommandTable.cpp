// SPDX-License-Identifier: MIT
#include "protocol/CommandTable.h"

#include <QtGlobal>
#include <algorithm>

namespace velix::protocol {

namespace {

// The rows stand in the order of their ids, so a command is found by its id at once.
std::vector<CommandSpec> checkedTable()
{
    // Each call of tableRows builds the rows afresh; commandTable calls this only once, on first
    // use.
    std::vector<CommandSpec> table = tableRows();
    // A missing or extra row ends the program at once rather than letting command(id) index past
    // the end.
    if (table.size() != size_t(kCommandCount))
        qFatal("the command table has %zu rows for %d ids", table.size(), kCommandCount);
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].id != CommandId(i))
            qFatal("row %zu of the command table (%c%c) is out of its id's place", i,
                   table[i].letters[0], table[i].letters[1]);
    }
    return table;
}

} // namespace

int CommandSpec::length() const
{
    // Three bytes come before the parameters, the ESC and the two letters, as the decoder counts
    // them; RF, with no parameters, is 3 long.
    int n = 3;
    for (const ParamSpec& p : params)
        n += sizeOf(p.kind);
    return n;
}

size_t CommandSpec::paramIndex(std::string_view name) const
{
    for (size_t i = 0; i < params.size(); ++i) {
        if (name == params[i].name)
            return i;
    }
    // qFatal does not return, so a wrong name ends the program instead of yielding an index.
    qFatal("command %c%c has no parameter %.*s", letters[0], letters[1], int(name.size()),
           name.data());
}

const std::vector<CommandSpec>& commandTable()
{
    // The static is built on the first call only, so the order check runs then and never again.
    static const std::vector<CommandSpec> table = checkedTable();
    return table;
}

const CommandSpec& command(CommandId id)
{
    return commandTable()[size_t(id)];
}

const CommandSpec* findCommand(char first, char second)
{
    const auto& table = commandTable();
    auto it = std::find_if(table.begin(), table.end(), [&](const CommandSpec& c) {
        return c.letters[0] == first && c.letters[1] == second;
    });
    return it == table.end() ? nullptr : &*it;
}

const CommandSpec* commandNamed(QStringView letters)
{
    if (letters.size() != 2)
        return nullptr;
    // Upper-casing can change the length of some characters, so the size is checked again; a
    // letter outside Latin-1 becomes 0 and matches no row.
    const QString upper = letters.toString().toUpper();
    return upper.size() == 2 ? findCommand(upper[0].toLatin1(), upper[1].toLatin1()) : nullptr;
}

bool startsCommand(char first)
{
    const auto& table = commandTable();
    return std::any_of(table.begin(), table.end(),
                       [&](const CommandSpec& c) { return c.letters[0] == first; });
}

const CommandSpec& command(std::string_view key)
{
    Q_ASSERT(key.size() == 2);
    const CommandSpec* spec = findCommand(key[0], key[1]);
    if (!spec)
        qFatal("no command %.*s in the table", int(key.size()), key.data());
    return *spec;
}

} // namespace velix::protocol
