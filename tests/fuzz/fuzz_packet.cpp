// SPDX-License-Identifier: MIT
// What the panel sends must come back out of the emulator's decoder as the same command: a
// command of the table chosen by the input, values in its parameters' ranges, and for "P" "R"
// and "D" "R" the rest of the input as UTF-8 text, encoded for the module as the text panel
// does (a text it refuses sends nothing). The packet arrives in two reads split anywhere. And
// its script line reads back to the same bytes.
#include "protocol/Decoder.h"

#include "protocol/BaudRates.h"
#include "protocol/ModuleText.h"
#include "protocol/Packet.h"
#include "protocol/Script.h"

#include "FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace protocol = velix::protocol;
using velix::protocol::DecodedItem;
using velix::protocol::ItemKind;

namespace {

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto& table = protocol::commandTable();
    const protocol::CommandSpec& spec =
        table.at(input.ConsumeIntegralInRange<size_t>(0, table.size() - 1));
    // A direct load's BMP file is no packet of the panel's fields; the converter target and
    // the emulator target cover it.
    if (spec.tail == protocol::Tail::BmpFile)
        return 0;
    std::vector<int> values;
    for (const protocol::ParamSpec& p : spec.params) {
        const protocol::Range range = protocol::rangeOf(p.kind);
        values.push_back(input.ConsumeIntegralInRange<int>(range.lo, range.hi));
    }
    QByteArray packet = protocol::buildPacket(spec, values);
    check(protocol::decodeParams(spec, packet) == values, "the values do not read back");
    QByteArray text;
    if (spec.tail == protocol::Tail::ZeroTerminatedText) {
        const std::string rest = input.ConsumeRemainingBytesAsString();
        const protocol::ModuleText encoded =
            protocol::encodeCommandText(QString::fromUtf8(rest.data(), qsizetype(rest.size())));
        if (!encoded.ok())
            return 0;
        text = encoded.bytes;
        packet += text + QByteArray(1, '\0');
    }

    const qsizetype split = qsizetype(size) % (packet.size() + 1);
    velix::protocol::Decoder decoder;
    std::vector<DecodedItem> items = decoder.feed(QByteArrayView(packet).first(split), 0);
    for (DecodedItem& item : decoder.feed(QByteArrayView(packet).sliced(split), 0))
        items.push_back(std::move(item));
    if (items.size() != 1 || items.front().kind != ItemKind::Command) {
        std::fprintf(stderr, "packet %s came out as %zu items, the first of kind %d\n",
                     packet.toHex(' ').constData(), items.size(),
                     items.empty() ? -1 : int(items.front().kind));
        check(false, "a packet of the panel is not one command to the module");
    }
    const DecodedItem& item = items.front();
    check(item.command == &spec, "the packet decoded as another command");
    check(item.params == values, "the values changed on the way");
    check(item.text == text, "the text changed on the way");
    check(item.raw == packet, "the bytes of the item are not the packet");
    check(!decoder.hasPending(), "the decoder still waits after a whole packet");

    // A script line holds the packet exactly: as its command, unless it is a rate the port
    // cannot follow, which only a line of raw bytes can send.
    const QString line = protocol::printBytes(packet);
    const protocol::Script script = protocol::parseScript(line, QString());
    check(script.ok() && script.items.size() == 1 && script.items.front().bytes == packet,
          "the printed line does not read back to the packet");
    const auto rate = protocol::baudOption(values.empty() ? -1 : values.front());
    const bool unselectable =
        spec.id == protocol::CommandId::BaudRate && !(rate && rate->selectable);
    check(unselectable == line.startsWith(QLatin1String("hex ")),
          "a packet of the panel printed as raw bytes, or a refused rate as a command");
    return 0;
}
