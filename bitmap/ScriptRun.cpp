// SPDX-License-Identifier: MIT
#include "bitmap/ScriptRun.h"

#include "base/UiText.h"
#include "bitmap/DirectLoadFile.h"
#include "bitmap/DirectLoadRun.h"
#include "bitmap/DownloadRun.h"
#include "bitmap/FolderDownload.h"
#include "bitmap/ModuleGivesUp.h"
#include "bitmap/QueryRun.h"
#include "link/SerialLink.h"
#include "protocol/BaudRates.h"
#include "protocol/Packet.h"

namespace velix::bitmap {

using protocol::ScriptItem;

ScriptRun::ScriptRun(link::SerialLink& link, std::vector<ScriptItem> items, QObject* parent)
    : QObject(parent), m_link(link), m_hold(link), m_items(std::move(items))
{
    // One timer serves every Wait item; a single precise shot lets a pause end where the script
    // asked.
    m_pause.setSingleShot(true);
    m_pause.setTimerType(Qt::PreciseTimer);
    connect(&m_pause, &QTimer::timeout, this, &ScriptRun::next);
    // Whatever item is under way, losing the port ends the run; end() ignores any later ending.
    connect(&m_link, &link::SerialLink::lost, this, [this](const QString& name) {
        end(End::PortLost, base::ui("포트 %1이(가) 끊어져 스크립트를 멈췄습니다.").arg(name));
    });
}

ScriptRun::~ScriptRun() = default;

void ScriptRun::start()
{
    m_hold.take();
    // The hold is taken first, but the first item runs only once the link's quiet hold is over.
    m_link.quietHold().whenOver(this, [this] { next(); });
}

void ScriptRun::stop()
{
    // The flag is read by next(), so the item under way finishes and its own call to next() ends
    // the run as Stopped; a pause is cut short by calling next() at once.
    m_stopAsked = true;
    if (m_download)
        m_download->cancel();
    if (m_pause.isActive()) {
        m_pause.stop();
        next();
    }
}

void ScriptRun::stopNow()
{
    m_stopAsked = true;
    // A load or a download ends through its own finished handler, which then ends the run.
    if (m_load)
        return m_load->stop();
    if (m_download)
        return m_download->cancel();
    cutOutput(m_link);
    if (m_pause.isActive()) {
        m_pause.stop();
        next();
    }
}

void ScriptRun::next()
{
    // A call still queued (a zero-time single shot, the quiet hold's callback) may come after the
    // end; it must do nothing.
    if (m_ended)
        return;
    // Drops the previous item's connections to the link, so a late baudRateChosen cannot move this
    // run on twice.
    for (const QMetaObject::Connection& c : std::exchange(m_itemConnections, {}))
        disconnect(c);
    if (m_stopAsked)
        return end(End::Stopped, base::ui("스크립트를 멈췄습니다."));
    if (m_next == m_items.size())
        return end(End::Done);
    const ScriptItem& item = m_items[m_next];
    // The index is emitted before m_next moves past it, so m_next always names the item after the
    // one under way.
    emit itemStarted(int(m_next++));
    switch (item.kind) {
    case ScriptItem::Kind::Bytes:
        // A command expecting a reply, such as the free-space query, is run as a query; the rate
        // command moves the port too; any other bytes are only written.
        if (item.command && item.command->replyBytes() > 0)
            return runQuery(item);
        if (item.command && item.command->id == protocol::CommandId::BaudRate)
            return runRate(item);
        return runBytes(item);
    case ScriptItem::Kind::Wait:
        return runWait(item);
    case ScriptItem::Kind::Download:
        return runDownload(item);
    case ScriptItem::Kind::Load:
        return runLoad(item);
    }
}

void ScriptRun::runBytes(const ScriptItem& item)
{
    if (!m_link.write(item.bytes))
        return end(End::NoPort, base::ui("열린 포트가 없어 모듈에 보내지 못했습니다."));
    // The next item goes on the next turn of the event loop, so a long script never holds
    // the window and a stop is heard between any two items.
    QTimer::singleShot(0, this, &ScriptRun::next);
}

// As the panel's buttons ask, but the wait holds the link for the identification too: the
// run is one exchange.
void ScriptRun::runQuery(const ScriptItem& item)
{
    // Parented to this run; the QueryRun deletes itself once it has reported.
    auto* query =
        new QueryRun(m_link, item.command->id, link::SerialLink::InputDuringWait::Blocked, this);
    const int line = item.line;
    m_itemConnections << connect(
        query, &QueryRun::finished, this, [this, query, line](QueryRun::End how) {
            switch (how) {
            case QueryRun::End::Answered:
                emit answered(query->answer().line());
                return next();
            case QueryRun::End::NotSent:
                return end(End::NoPort, base::ui("열린 포트가 없어 모듈에 보내지 못했습니다."));
            case QueryRun::End::NoAnswer:
                return end(End::NoAnswer,
                           base::ui("모듈이 답하지 않았습니다 (%1, %2번째 줄). 연결과 전원, 통신 "
                                    "속도를 확인하십시오.")
                               .arg(QString::fromLatin1(
                                   protocol::command(query->query()).letters.data(), 2))
                               .arg(line));
            case QueryRun::End::PortClosed:
                return end(End::PortLost, base::ui("포트가 닫혀 답을 받지 못했습니다."));
            }
        });
    query->start();
}

void ScriptRun::runRate(const ScriptItem& item)
{
    // The item's first value picks the rate option; an unknown value ends the run as if no port
    // were open.
    const std::optional<protocol::BaudOption> option = protocol::baudOption(item.values.front());
    if (!m_link.isOpen() || !option)
        return end(End::NoPort, base::ui("열린 포트가 없어 모듈에 보내지 못했습니다."));
    // Either the chosen or the refused signal ends this item; next() or end() drops both
    // connections.
    m_itemConnections << connect(&m_link, &link::SerialLink::baudRateChosen, this,
                                 &ScriptRun::next);
    m_itemConnections << connect(
        &m_link, &link::SerialLink::baudRateRefused, this,
        [this](qint32 rate, const QString& reason) {
            end(End::RateRefused,
                base::ui("포트가 %1 bps로 바꾸기를 거부했습니다(%2).").arg(rate).arg(reason));
        });
    m_link.chooseBaudRate(option->rate, item.bytes);
}

// A pause counts from the write before it, as the time between two clicks does, so a script
// saved from the monitor plays at the pace it was sent at, whatever the rate.
void ScriptRun::runWait(const ScriptItem& item)
{
    m_pause.start(std::chrono::milliseconds(item.waitMs));
}

void ScriptRun::runDownload(const ScriptItem& item)
{
    const FolderDownload prepared = prepareDownload(item.path, folderEntries(item.path));
    // The conversion's status is emitted even when it failed, so the label shows why.
    emit converted(prepared.conversion.status);
    if (!prepared.ready())
        return end(End::DownloadFailed, prepared.problem);
    m_download = new DownloadRun(m_link, prepared.image, prepared.conversion.total, this);
    connect(m_download, &DownloadRun::progress, this, [this] {
        const DownloadMachine& machine = m_download->machine();
        emit downloadProgress(machine.blocksDone(), machine.blockCount(),
                              machine.timeLeft(m_link.baudRate()).count());
    });
    connect(m_download, &DownloadRun::finished, this, [this](DownloadEnd how) {
        // Cleared before next() or end(), so a stop asked afterwards finds no download to cancel;
        // deleted later because this runs inside its own signal.
        std::exchange(m_download, nullptr)->deleteLater();
        if (how == DownloadEnd::Done)
            return next();
        end(how == DownloadEnd::Cancelled ? End::Stopped : End::DownloadFailed,
            downloadEndText(how));
    });
    m_download->start();
}

void ScriptRun::runLoad(const ScriptItem& item)
{
    // The file is read again when its line comes, so the bytes sent are those on disk now.
    base::Result<QByteArray> file = readDirectLoadFile(item.path);
    if (!file)
        return end(End::LoadRefused,
                   QStringLiteral("File Open Error :") + item.path + u'\n' + file.error());
    const QByteArray head = protocol::buildPacket(*item.command, item.values);
    // The size is taken before the bytes are moved into the run.
    const qsizetype size = file->size();
    auto* run = new DirectLoadRun(m_link, head, std::move(file).value(), this);
    m_load = run;
    connect(run, &DirectLoadRun::progress, this, &ScriptRun::loadProgress);
    connect(run, &DirectLoadRun::finished, this, [this, run, size](qsizetype sent) {
        m_load = nullptr;
        run->deleteLater();
        // When the module still expects bytes, the message says how many, from moduleExpects().
        if (run->wasStopped())
            return end(End::Stopped, run->moduleExpects() > 0
                                         ? directLoadStoppedText(run->moduleExpects())
                                         : base::ui("스크립트를 멈췄습니다."));
        if (sent == size)
            return next();
        // A port lost on the way has ended the run already; nothing of the file sent means no
        // port was open.
        end(sent == 0 ? End::NoPort : End::PortLost,
            base::ui("BMP 직접 로드: 파일 %2 바이트 중 %1 바이트만 보냈습니다.")
                .arg(sent)
                .arg(size));
    });
    run->start();
}

void ScriptRun::end(End how, const QString& message)
{
    if (m_ended)
        return;
    m_ended = true;
    // The hold is released only after the pause and the item's connections are gone, and before
    // finished() is emitted, so a receiver of finished() finds the link no longer held by this
    // run.
    m_pause.stop();
    for (const QMetaObject::Connection& c : std::exchange(m_itemConnections, {}))
        disconnect(c);
    m_hold.release();
    emit finished(how, message);
}

} // namespace velix::bitmap
