// SPDX-License-Identifier: MIT
// The decoder's part after a command's fixed bytes where more than parameters follow: the
// download request and the download itself, and the BMP file of the direct load.
#include "protocol/Decoder.h"

#include "protocol/BmpTail.h"
#include "protocol/DecoderOutput.h"

#include "protocol/DownloadWords.h"

namespace velix::protocol {

using protocol::kDownloadRequest;

void Decoder::requestByte(char c, Output& out)
{
    if (c != kDownloadRequest[m_pending.size()]) {
        // Not the request after all: the first five bytes are the brightness command they
        // spell, and what came after them is looked at afresh.
        const QByteArray rest = m_pending.mid(kRequestSplit);
        m_pending.truncate(kRequestSplit);
        finishCommand(out);
        for (char r : rest)
            step(r, out);
        step(c, out);
        return;
    }
    m_pending.append(c);
    if (m_pending.size() < kDownloadRequest.size())
        return;
    DecodedItem item;
    item.kind = ItemKind::Download;
    item.step = DownloadStep::Request;
    item.raw = m_pending;
    out.push(std::move(item));
    reset();
    m_download.emplace();
    m_stage = Stage::Download;
}

void Decoder::downloadByte(char c, Output& out)
{
    // Items of the download go straight to the list: no text run is open while it lasts.
    switch (m_download->take(c, out.items)) {
    case DownloadReceiver::Take::More:
        return;
    case DownloadReceiver::Take::Done:
        reset();
        return;
    case DownloadReceiver::Take::NotMine:
        reset();
        plainByte(c, out);
        return;
    }
}

void Decoder::bmpByte(char c, Output& out)
{
    m_pending.append(c);
    const QByteArrayView file = QByteArrayView(m_pending).sliced(m_command->length());
    switch (checkBmpTail(file)) {
    case BmpTail::NeedMore:
        return;
    case BmpTail::Complete:
        finishCommand(out);
        return;
    case BmpTail::NotBmp: {
        // No picture came (an empty file sends the head alone): the head is given up and
        // the bytes after it, at most "B" and one more, start whatever comes next.
        const QByteArray rest = file.toByteArray();
        m_pending.chop(rest.size());
        dropPending(out, DropReason::NotBmp);
        for (char r : rest)
            step(r, out);
        return;
    }
    case BmpTail::BadSize:
        dropPending(out, DropReason::BadSize);
        return;
    }
}

} // namespace velix::protocol
