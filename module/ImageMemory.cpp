// SPDX-License-Identifier: MIT
#include "module/ImageMemory.h"

#include "base/UiText.h"

namespace velix::module {

using namespace velix::protocol;

// Each download step changes the image memory and progress here. Request, Erase and Block each
// answer one kAnswer byte; Done and Aborted answer nothing and only leave a note.
Reaction ImageMemory::take(const DecodedItem& item)
{
    switch (item.step) {
    case DownloadStep::Request:
        // Resets the whole progress, so block counts and an abort reason from an earlier download
        // do not carry into this one.
        m_progress = {};
        m_progress.state = DownloadState::Requested;
        return {QByteArray(1, kAnswer), {}};
    case DownloadStep::Erase:
        return erase(item);
    case DownloadStep::Block:
        // Blocks collect only in m_receiving. m_file and m_images keep their state until Done, so
        // a download cut short never leaves part of a picture.
        m_receiving += item.data;
        ++m_progress.blocksWritten;
        // After the erase's own answer this gives N + 1 for N blocks.
        ++m_progress.readyAnswers;
        return {QByteArray(1, kAnswer), {}};
    case DownloadStep::Done:
        return complete();
    case DownloadStep::Aborted:
        return abort(item);
    case DownloadStep::None:
        break;
    }
    return {};
}

const StoredImage* ImageMemory::image(int number) const
{
    // Negative numbers are rejected before the size_t cast, which would otherwise turn them into
    // huge indexes.
    if (number < 0 || size_t(number) >= m_images.size())
        return nullptr;
    return &m_images[size_t(number)];
}

Reaction ImageMemory::erase(const DecodedItem& item)
{
    // The memory is emptied at the erase, not at completion, so an abort after this point leaves
    // it empty.
    m_file.clear();
    m_images.clear();
    m_receiving.clear();
    m_progress.state = DownloadState::Receiving;
    m_progress.blockCount = item.params.at(1);
    m_progress.readyAnswers = 1;
    return {QByteArray(1, kAnswer), base::ui("이미지 메모리 지움")};
}

Reaction ImageMemory::complete()
{
    // Moves the received bytes into m_file and leaves m_receiving empty for the next download.
    m_file = std::exchange(m_receiving, {});
    m_images = readImageRecords(m_file);
    m_progress.state = DownloadState::Complete;
    return {{}, base::ui("이미지 %1개 저장").arg(m_images.size())};
}

Reaction ImageMemory::abort(const DecodedItem& item)
{
    // The state must be read before it is overwritten. Receiving means the erase has already
    // emptied the memory; an earlier state means the old images are still there.
    const bool erased = m_progress.state == DownloadState::Receiving;
    m_receiving.clear();
    m_progress.state = DownloadState::Aborted;
    m_progress.abortReason = item.dropReason;
    // Before the erase the memory still holds the pictures of the last download.
    return {{},
            erased ? base::ui("이미지 메모리는 빈 채로 남음")
                   : base::ui("이미지 메모리는 그대로 (이미지 %1개)").arg(m_images.size())};
}

} // namespace velix::module
