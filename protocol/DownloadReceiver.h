// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/DecodedItem.h"

#include "protocol/DownloadWords.h"

#include <QByteArray>
#include <vector>

namespace velix::protocol {

// The module's side of the image download after its request: the two-byte block count,
// "ErasE", then the blocks of 256 bytes, each closed by "WritE". It is fed one byte at a
// time and reports each completed step as an item; the answers are the core's business.
class DownloadReceiver
{
public:
    // The most blocks the image memory takes: its 102400 bytes and the block the end
    // marker spills into.
    static constexpr int kMaxBlocks = protocol::kDownloadLimit / protocol::kBlockBytes + 1;

    enum class Take {
        More,    // the byte was taken; the download goes on
        Done,    // the byte was taken and the download is over (finished or refused)
        NotMine, // the download ended before this byte, which belongs to what comes next
    };

    // Takes the next byte. Steps it completes are appended to items.
    Take take(char c, std::vector<DecodedItem>& items);
    // Gives the download up: the Aborted item, holding the bytes not yet reported.
    DecodedItem abort(DropReason reason);
    // Bytes taken but not yet part of a reported item (at most one block and its word).
    qsizetype heldBytes() const { return m_held.size(); }

private:
    enum class Stage { Count, EraseWord, Block, WriteWord };

    Take eraseByte(char c, std::vector<DecodedItem>& items);
    Take writeByte(char c, std::vector<DecodedItem>& items);
    DecodedItem step(DownloadStep step, int done) const;

    Stage m_stage = Stage::Count;
    QByteArray m_held;
    int m_blockCount = 0;
    int m_blocksDone = 0;
};

} // namespace velix::protocol
