// SPDX-License-Identifier: MIT
#pragma once

#include "module/ImageRecords.h"
#include "module/Reaction.h"
#include "protocol/DecodedItem.h"

#include "protocol/DownloadWords.h"

#include <QByteArray>
#include <vector>

namespace velix::module {

enum class DownloadState {
    Idle,      // no download since the module started
    Requested, // the request was accepted; count and "ErasE" not yet in
    Receiving, // erased; blocks coming
    Complete,  // every block in; the file and its images are stored
    Aborted,   // given up (see DownloadProgress::abortReason)
};

// How the last download went, for the log and for tests that watch the module.
struct DownloadProgress
{
    DownloadState state = DownloadState::Idle;
    int blockCount = 0;    // N, once the erase has accepted it
    int blocksWritten = 0; // blocks closed by "WritE"
    // One-byte answers after "ErasE": one for the erase and one per block, so N + 1 when
    // the download is complete.
    int readyAnswers = 0;
    protocol::DropReason abortReason = protocol::DropReason::None;
};

// The module's image memory: what the download writes into it and the pictures it holds.
// "ErasE" empties it; the received file and its images are stored only once the last
// block is in, so a download cut short leaves an empty memory, never half a picture.
class ImageMemory
{
public:
    // The byte the module answers with at every step of the download: the acceptance of the
    // request, and each "ready" after the erase and after each block (whose value the panel
    // does not look at).
    static constexpr char kAnswer = protocol::kDownloadAccepted;

    // Takes one download item: stores what it brings and says what to answer.
    Reaction take(const protocol::DecodedItem& item);

    // The image file of the last complete download: N blocks of 256 bytes, the filler of the
    // last block included. Empty before the first download and after an erase until the
    // download completes.
    const QByteArray& downloadedFile() const { return m_file; }
    // The pictures of that file, image 0 first.
    const std::vector<StoredImage>& images() const { return m_images; }
    // Image `number`, or nullptr when the memory holds no such image.
    const StoredImage* image(int number) const;
    const DownloadProgress& progress() const { return m_progress; }

private:
    Reaction erase(const protocol::DecodedItem& item);
    Reaction complete();
    Reaction abort(const protocol::DecodedItem& item);

    DownloadProgress m_progress;
    QByteArray m_receiving;
    QByteArray m_file;
    std::vector<StoredImage> m_images;
};

} // namespace velix::module
