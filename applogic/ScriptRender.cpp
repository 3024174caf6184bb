// SPDX-License-Identifier: MIT
#include "applogic/ScriptRender.h"

#include "bitmap/DirectLoadFile.h"
#include "bitmap/DownloadMachine.h"
#include "bitmap/FolderDownload.h"
#include "protocol/Packet.h"

namespace velix::applogic {

using protocol::ScriptItem;

base::Result<void> ScriptRender::apply(const ScriptItem& item)
{
    switch (item.kind) {
    case ScriptItem::Kind::Bytes:
        feed(item.bytes);
        return {};
    case ScriptItem::Kind::Wait:
        return {};
    case ScriptItem::Kind::Download:
        return download(item.path);
    case ScriptItem::Kind::Load:
        return load(item);
    }
    return {};
}

// The model's clock stands still: nothing is given up for silence, as no byte of a script
// comes late.
QByteArray ScriptRender::feed(QByteArrayView bytes)
{
    QByteArray answers;
    for (const protocol::DecodedItem& item : m_decoder.feed(bytes, 0))
        answers += m_core.answer(item, m_decoder.pendingBytes());
    return answers;
}

// The download exactly as the port would carry it: the machine's writes in, the model's
// answers back, until the machine says it has ended.
base::Result<void> ScriptRender::download(const QString& folder)
{
    // Converted in memory: a render writes nothing but its PNG.
    const bitmap::FolderDownload prepared = bitmap::prepareDownload(
        folder, bitmap::folderEntries(folder), bitmap::ImageFileKept::InMemory);
    if (!prepared.ready())
        return base::fail(prepared.problem);
    bitmap::DownloadMachine machine(prepared.image, prepared.conversion.total);
    bitmap::DownloadStep step = machine.start();
    while (!step.end) {
        QByteArray answer;
        for (const QByteArray& unit : step.writes)
            answer += feed(unit);
        if (!step.awaitAnswer)
            break;
        step = answer.isEmpty() ? machine.onSilence(bitmap::DownloadMachine::Silence::TimedOut)
                                : machine.onAnswer(answer);
    }
    if (step.end && *step.end != bitmap::DownloadEnd::Done)
        return base::fail(bitmap::downloadEndText(*step.end));
    return {};
}

base::Result<void> ScriptRender::load(const ScriptItem& item)
{
    const base::Result<QByteArray> file = bitmap::readDirectLoadFile(item.path);
    if (!file)
        return base::fail(QStringLiteral("File Open Error :") + item.path + u'\n' + file.error());
    feed(protocol::buildPacket(*item.command, item.values));
    feed(*file);
    return {};
}

} // namespace velix::applogic
