// SPDX-License-Identifier: MIT
// The emulator's decoder and module on a random byte stream, as its host runs them: the
// stream arrives in chunks of random size with random pauses between them, each decoded item
// goes to the module, unfinished commands expire, the line closes, and the screen is
// composed in both blink phases. Sizes and pauses are taken from the input's end, the
// stream from its start, so a seed is a byte stream with a few control bytes after it.
#include "module/ModuleCore.h"
#include "protocol/Decoder.h"

#include <QGuiApplication>

#include "FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using velix::module::ModuleCore;
using velix::protocol::DecodedItem;
using velix::protocol::Decoder;

namespace {

// Everything the decoder has been fed is either in an item or still held.
struct Accounts
{
    qint64 fed = 0;
    qint64 reported = 0;
};

void take(ModuleCore& core, const Decoder& decoder, const DecodedItem& item, Accounts& accounts)
{
    accounts.reported += item.raw.size();
    const QByteArray answer = core.answer(item, decoder.pendingBytes());
    check(answer.size() <= 3, "an answer longer than any the module gives");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Text is drawn with the system's fonts, which needs a GUI application; libFuzzer's own
    // arguments are kept away from Qt.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_emulator";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    Decoder decoder;
    ModuleCore core;
    Accounts accounts;
    qint64 now = 0;
    while (input.remaining_bytes() > 0) {
        const size_t chunkSize = 1 + input.ConsumeIntegral<quint8>();
        // Steps of 8 ms up to about 2 s, so some pauses outlast the decoder's patience.
        now += 8 * qint64(input.ConsumeIntegral<quint8>());
        const std::vector<char> chunk = input.ConsumeBytes<char>(chunkSize);
        accounts.fed += qint64(chunk.size());
        if (const auto item = decoder.expire(now))
            take(core, decoder, *item, accounts);
        for (const DecodedItem& item :
             decoder.feed(QByteArrayView(chunk.data(), chunk.size()), now))
            take(core, decoder, item, accounts);
        check(accounts.reported + decoder.pendingBytes() == accounts.fed,
              "bytes went missing between the stream and the items");
    }
    if (const auto item = decoder.giveUp(velix::protocol::DropReason::Closed))
        take(core, decoder, *item, accounts);
    check(!decoder.hasPending(), "something still pending after the line closed");

    const auto& display = core.display();
    for (const bool blinkOn : {false, true}) {
        const QImage screen = display.compose(blinkOn);
        check(screen.width() == 320 && screen.height() == 240, "the screen is not 320 x 240");
    }
    return 0;
}
