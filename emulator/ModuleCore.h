#pragma once

#include "DecodedItem.h"

#include <QByteArray>
#include <QtGlobal>

namespace velix::emulator {

// What the virtual module does with each decoded item. For now it answers the two
// queries; the display model joins it later.
class ModuleCore
{
public:
    // The module's receive buffer. The emulator acts on every complete command at once, so
    // the only bytes that occupy it are those of a command still arriving; the free space
    // it reports is this size less those bytes.
    static constexpr int kReceiveBufferBytes = 4096;
    // The identification answer: 'I', the model letter 'V' for VELIX (the one byte the
    // panel shows), and the firmware version 2.1 in BCD.
    static constexpr char kIdentification[] = {'I', 'V', 0x21};

    // The bytes the module sends back for this item, empty for none. bufferedBytes is
    // what the decoder holds of an unfinished command after the item.
    QByteArray answer(const DecodedItem& item, qsizetype bufferedBytes);
};

} // namespace velix::emulator
