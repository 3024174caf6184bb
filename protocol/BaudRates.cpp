// SPDX-License-Identifier: MIT
#include "protocol/BaudRates.h"

namespace velix::protocol {

std::optional<BaudOption> baudOption(int index)
{
    if (index < 0 || index >= int(kBaudOptions.size()))
        return std::nullopt;
    return kBaudOptions[size_t(index)];
}

int baudIndexOf(qint32 rate)
{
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

} // namespace velix::protocol
