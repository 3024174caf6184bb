// SPDX-License-Identifier: MIT
#include "protocol/BaudRates.h"

#include <QStringList>

namespace velix::protocol {

std::optional<BaudOption> baudOption(int index)
{
    // The bounds check makes an index outside the table, such as the -1 that baudIndexOf returns,
    // give nothing instead of reading outside the array.
    if (index < 0 || index >= int(kBaudOptions.size()))
        return std::nullopt;
    return kBaudOptions[size_t(index)];
}

int baudIndexOf(qint32 rate)
{
    // This is an exact linear match, so a rate missing from the table, such as 14400, gives -1.
    for (const BaudOption& o : kBaudOptions) {
        if (o.rate == rate)
            return o.index;
    }
    return -1;
}

QString lineSettings(qint32 rate)
{
    return QStringLiteral("%1,N,8,1").arg(rate);
}

QString selectableRates()
{
    QStringList choices;
    for (const BaudOption& o : kBaudOptions) {
        // Greyed rows are skipped, so "7=76800" and "9=230400" never appear.
        if (o.selectable)
            choices << QStringLiteral("%1=%2").arg(o.index).arg(o.rate);
    }
    return choices.join(QStringLiteral(", "));
}

} // namespace velix::protocol
