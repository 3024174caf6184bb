// SPDX-License-Identifier: MIT
#pragma once

#include "module/Display.h"
#include "module/ImageMemory.h"
#include "module/Reaction.h"
#include "protocol/BaudRates.h"
#include "protocol/DecodedItem.h"

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace velix::module {

// A BMP file sent with the direct load, kept whole with where it is to go.
struct DirectLoad
{
    int x = 0;
    int y = 0;
    int layer = 0;
    QByteArray bmp; // the file from its "BM" to its last byte
};

// What the virtual module does with each decoded item: it answers the two queries and
// every step of the download, keeps the downloaded images and the last direct-loaded BMP,
// follows its own baud-rate command, and draws everything it is sent on its screen.
class ModuleCore
{
public:
    // invertImages: downloaded pictures were saved white first, so their 1 bits are dark.
    explicit ModuleCore(bool invertImages = false) : m_display(invertImages) {}

    // The module's receive buffer. The emulator acts on every complete command at once, so
    // the only bytes that occupy it are those of a command still arriving; the free space
    // it reports is this size less those bytes.
    static constexpr int kReceiveBufferBytes = 4096;
    // The identification answer: 'I', the model letter 'V' for VELIX (the one byte the
    // panel shows), and the firmware version 2.1 in BCD.
    static constexpr char kIdentification[] = {'I', 'V', 0x21};

    // Acts on the item and says what to send back. bufferedBytes is what the decoder holds
    // of an unfinished command after the item.
    Reaction react(const protocol::DecodedItem& item, qsizetype bufferedBytes);
    // The bytes react() sends back for this item, empty for none.
    QByteArray answer(const protocol::DecodedItem& item, qsizetype bufferedBytes)
    {
        return react(item, bufferedBytes).answer;
    }

    // The rate the module listens at, set by its command ESC "R" "S" index.
    int baudRate() const { return m_baudRate; }
    const ImageMemory& imageMemory() const { return m_images; }
    // Shorthands for what tests look at most.
    const QByteArray& downloadedFile() const { return m_images.downloadedFile(); }
    const std::vector<StoredImage>& images() const { return m_images.images(); }
    const DownloadProgress& downloadProgress() const { return m_images.progress(); }
    // The last complete direct load, if any.
    const std::optional<DirectLoad>& lastDirectLoad() const { return m_directLoad; }
    const Display& display() const { return m_display; }

private:
    Reaction command(const protocol::DecodedItem& item, qsizetype bufferedBytes);
    Reaction setBaudRate(int index);
    Reaction showImage(const protocol::DecodedItem& item) const;

    ImageMemory m_images;
    Display m_display;
    std::optional<DirectLoad> m_directLoad;
    int m_baudRate = protocol::kStartBaudRate;
};

} // namespace velix::module
