// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace velix::module {

// What the module does about one decoded item that the outside can see: the bytes it sends
// back (empty for none) and, for the log, what it made of the item when the item alone
// does not say (empty for nothing more).
struct Reaction
{
    QByteArray answer;
    QString note;
};

} // namespace velix::module
