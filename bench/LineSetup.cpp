// SPDX-License-Identifier: MIT
#include "LineSetup.h"

#include "Wait.h"
#include "protocol/BaudRates.h"
#include "protocol/CommandTable.h"
#include "protocol/Packet.h"

namespace velix::bench {

using namespace std::chrono_literals;

bool chooseRate(link::SerialLink& link, qint32 rate)
{
    const int index = protocol::baudIndexOf(rate);
    if (index < 0 || !link.isOpen())
        return false;
    bool chosen = false;
    const auto connection = QObject::connect(&link, &link::SerialLink::baudRateChosen,
                                             [&chosen](qint32) { chosen = true; });
    link.chooseBaudRate(
        rate, protocol::buildPacket(protocol::command(protocol::CommandId::BaudRate), {index}));
    waitUntil([&] { return chosen; }, 5s);
    QObject::disconnect(connection);
    return chosen && link.baudRate() == rate;
}

DownloadBytes downloadBytes(qint32 total)
{
    // The image file holds the records and a 4-byte end marker; the last block is filled up.
    const qint64 blocks = (qint64(total) + 4 + 255) / 256;
    return {10 + 2 + 5 + blocks * (256 + 5), 2 + blocks};
}

} // namespace velix::bench
