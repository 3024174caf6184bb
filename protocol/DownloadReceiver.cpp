// SPDX-License-Identifier: MIT
#include "protocol/DownloadReceiver.h"

namespace velix::protocol {

namespace {

using protocol::kBlockBytes;
using protocol::kErase;
using protocol::kWrite;

} // namespace

// Consumes one byte according to the stage, which moves in order Count, EraseWord, then Block and
// WriteWord in turn for each block. m_held keeps every byte of the current step until that step is
// reported, which is why the word checks below index past the bytes already held.
DownloadReceiver::Take DownloadReceiver::take(char c, std::vector<DecodedItem>& items)
{
    switch (m_stage) {
    case Stage::Count:
        m_held.append(c);
        if (m_held.size() == 2) {
            // Low byte first: the bytes 05 01 give 5 + 256 = 261 blocks.
            m_blockCount = quint8(m_held[0]) | quint8(m_held[1]) << 8;
            m_stage = Stage::EraseWord;
        }
        return Take::More;
    case Stage::EraseWord:
        return eraseByte(c, items);
    case Stage::Block:
        m_held.append(c);
        // The block's 256 bytes stay held while its closing word is checked, so they reach the
        // item whole.
        if (m_held.size() == kBlockBytes)
            m_stage = Stage::WriteWord;
        return Take::More;
    case Stage::WriteWord:
        return writeByte(c, items);
    }
    return Take::NotMine;
}

DownloadReceiver::Take DownloadReceiver::eraseByte(char c, std::vector<DecodedItem>& items)
{
    // m_held holds the two count bytes and then the letters of "ErasE" matched so far, so the
    // letter to compare is at the held size minus 2.
    const qsizetype at = m_held.size() - 2;
    if (c != kErase[at]) {
        // The mismatching byte is not appended: NotMine hands it back so the caller can read it as
        // whatever comes next.
        items.push_back(abort(DropReason::WrongWord));
        return Take::NotMine;
    }
    m_held.append(c);
    if (at + 1 < kErase.size())
        return Take::More;
    // The count is judged when the module is asked to erase for it: a count it cannot
    // take erases nothing and gets no answer, and the word does not end up as text.
    if (m_blockCount < 1 || m_blockCount > kMaxBlocks) {
        // Done rather than NotMine because the last "E" was consumed. The Aborted item's second
        // parameter is m_blockCount (the stage is no longer Count), which is the figure the log's
        // BadCount line shows.
        items.push_back(abort(DropReason::BadCount));
        return Take::Done;
    }
    // The Erase item's raw bytes are the count and the word, copied by step() before the clear
    // below resets the size that Block counts from.
    items.push_back(step(DownloadStep::Erase, 0));
    m_held.clear();
    m_stage = Stage::Block;
    return Take::More;
}

DownloadReceiver::Take DownloadReceiver::writeByte(char c, std::vector<DecodedItem>& items)
{
    // Here the held bytes are the 256 block bytes followed by the "WritE" letters matched so far.
    const qsizetype at = m_held.size() - kBlockBytes;
    if (c != kWrite[at]) {
        // A block a byte short or long shows here, rather than shifting every block after.
        items.push_back(abort(DropReason::WrongWord));
        return Take::NotMine;
    }
    m_held.append(c);
    if (at + 1 < kWrite.size())
        return Take::More;
    ++m_blocksDone;
    // Blocks are numbered from 1. The item's raw bytes are the block and its word, while data is
    // the block alone.
    DecodedItem block = step(DownloadStep::Block, m_blocksDone);
    block.data = m_held.left(kBlockBytes);
    items.push_back(std::move(block));
    m_held.clear();
    // With a count of 3, the third "WritE" brings m_blocksDone to 3 and falls through to the Done
    // item, which also reports 3.
    if (m_blocksDone < m_blockCount) {
        m_stage = Stage::Block;
        return Take::More;
    }
    items.push_back(step(DownloadStep::Done, m_blocksDone));
    return Take::Done;
}

DecodedItem DownloadReceiver::abort(DropReason reason)
{
    // step() copies m_held before the clear below, so the item carries the bytes taken since the
    // last reported step.
    DecodedItem item = step(DownloadStep::Aborted, m_blocksDone);
    item.dropReason = reason;
    if (reason == DropReason::WrongWord)
        item.text = (m_stage == Stage::EraseWord ? kErase : kWrite).toByteArray();
    m_held.clear();
    return item;
}

DecodedItem DownloadReceiver::step(DownloadStep step, int done) const
{
    DecodedItem item;
    item.kind = ItemKind::Download;
    item.step = step;
    // While still in Count no count has been read, so 0 is reported. The log picks its short
    // Aborted wording when it sees that 0.
    item.params = {done, m_stage == Stage::Count ? 0 : m_blockCount};
    item.raw = m_held;
    return item;
}

} // namespace velix::protocol
