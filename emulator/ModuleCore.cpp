#include "ModuleCore.h"

#include <algorithm>

namespace velix::emulator {

namespace {

// Two bytes, low first.
QByteArray freeSpaceAnswer(qsizetype bufferedBytes)
{
    // A text command may hold a few bytes more than the buffer; the module then reports it
    // full rather than wrapping round to a huge free space.
    const auto free = int(std::clamp<qsizetype>(ModuleCore::kReceiveBufferBytes - bufferedBytes, 0,
                                                ModuleCore::kReceiveBufferBytes));
    QByteArray bytes(2, '\0');
    bytes[0] = char(free & 0xFF);
    bytes[1] = char(free >> 8);
    return bytes;
}

} // namespace

QByteArray ModuleCore::answer(const DecodedItem& item, qsizetype bufferedBytes)
{
    if (item.kind != ItemKind::Command)
        return {};
    const std::string_view key = item.command->key();
    if (key == "RF")
        return freeSpaceAnswer(bufferedBytes);
    if (key == "ID")
        return QByteArray(kIdentification, sizeof kIdentification);
    return {};
}

} // namespace velix::emulator
