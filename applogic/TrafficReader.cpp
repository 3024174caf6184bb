// SPDX-License-Identifier: MIT
#include "applogic/TrafficReader.h"

#include "base/UiText.h"
#include "protocol/CommandTable.h"
#include "protocol/DownloadWords.h"
#include "protocol/HexText.h"
#include "protocol/ItemLog.h"
#include "protocol/Packet.h"
#include "protocol/QueryAnswer.h"

#include <QDir>
#include <utility>

namespace velix::applogic {

namespace {

using link::Direction;
using protocol::DecodedItem;
using protocol::DownloadStep;
using protocol::ItemKind;

// A long unit shows this many bytes at each end and its length; copying takes them all.
constexpr qsizetype kHexEnds = 8;
// An unfinished command that is followed by this much quiet was given up by the module.
constexpr qint64 kSilenceMs = protocol::Decoder::kUnfinishedTimeoutMs;

QString shortHex(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QStringLiteral("-");
    if (bytes.size() <= 3 * kHexEnds)
        return protocol::hexText(bytes);
    return base::ui("%1 … %2 (%3바이트)")
        .arg(protocol::hexText(bytes.first(kHexEnds)), protocol::hexText(bytes.last(kHexEnds)))
        .arg(bytes.size());
}

// The download's answers: the module acknowledges with "K"; the panel takes any byte as the
// go-ahead for the next block, so say when it was something else.
QString answerByte(const QByteArray& bytes)
{
    return bytes.front() == protocol::kDownloadAccepted
               ? QStringLiteral("K")
               : base::ui("%1 (K 아님)").arg(protocol::hexText(bytes.first(1)));
}

// A query's answer as the monitor words it: the free space in the panel's words, the
// identification with the letter the module gave.
QString queryWords(const protocol::QueryAnswer& answer)
{
    if (answer.query == protocol::CommandId::FreeSpace)
        return base::ui("여유 공간 %1").arg(answer.freeBytes);
    if (answer.query == protocol::CommandId::Identify)
        return QStringLiteral("%1 '%2'").arg(
            QString::fromLatin1(protocol::command(answer.query).letters.data(), 2), answer.name);
    return answer.line();
}

QString shortAnswer(qsizetype size)
{
    return base::ui("짧은 응답 (%1바이트)").arg(size);
}

QString droppedMeaning(qsizetype count)
{
    return base::ui("묻지 않은 응답 %1바이트 버림 (읽지 않은 바이트는 %2바이트까지 둠)")
        .arg(count)
        .arg(link::SerialLink::kUnreadLimit);
}

const protocol::CommandSpec& directLoad()
{
    static const protocol::CommandSpec& spec = protocol::command(protocol::CommandId::LoadBmp);
    return spec;
}

bool startsDirectLoad(const QByteArray& bytes)
{
    const std::array<char, 2>& letters = directLoad().letters;
    return bytes.size() >= 3 && bytes[0] == protocol::kEsc && bytes[1] == letters[0] &&
           bytes[2] == letters[1];
}

// What an item is, to be worded when its line is shown: without the bytes of a download
// block, which no wording reads, and without its raw bytes (its line holds them) where the
// wording does not quote them.
LineWords itemWords(DecodedItem item)
{
    if (item.kind == ItemKind::Download)
        item.data.clear();
    const bool quotesRaw = item.kind == ItemKind::Unknown || item.kind == ItemKind::Dropped ||
                           item.dropReason == protocol::DropReason::BadSize;
    if (!quotesRaw)
        item.raw.clear();
    item.raw.squeeze();
    return [item = std::move(item)] { return protocol::describe(item); };
}

LineWords toldWords(const QString& message)
{
    return [message] { return message; };
}

QString transferMeaning(const BmpTransfer& transfer)
{
    if (transfer.kind == BmpTransfer::Kind::Download)
        return base::ui("BMP 다운로드: 폴더 %1").arg(QDir::toNativeSeparators(transfer.path));
    return base::ui("BMP 직접 로드: 파일 %1, (%2,%3) 레이어 %4")
        .arg(QDir::toNativeSeparators(transfer.path))
        .arg(transfer.x)
        .arg(transfer.y)
        .arg(transfer.layer);
}

} // namespace

QString TrafficLine::meaning() const
{
    if (transfer)
        return transferMeaning(*transfer);
    if (dropped > 0)
        return droppedMeaning(dropped);
    return words ? words() : QString();
}

QString TrafficLine::body() const
{
    if (transfer)
        return QStringLiteral("%1  %2  %3").arg(base::ui("기록"), QStringLiteral("#"), meaning());
    if (told)
        return QStringLiteral("%1  %2  %3").arg(base::ui("알림"), QStringLiteral("!"), meaning());
    const QString way = direction == Direction::Out ? base::ui("보냄") : base::ui("받음");
    return QStringLiteral("%1  %2  %3").arg(way, shortHex(bytes), meaning());
}

QString TrafficLine::text() const
{
    return QStringLiteral("%1 ms %2  %3")
        .arg(timeMs, 9)
        .arg(QStringLiteral("+%1").arg(deltaMs), 7)
        .arg(body());
}

QString TrafficLine::hex() const
{
    return protocol::hexText(bytes);
}

void TrafficReader::take(Direction direction, const QByteArray& bytes, qint64 ms)
{
    if (bytes.isEmpty())
        return;
    if (direction == Direction::Out) {
        takeOut(bytes, ms);
    } else {
        endDirectLoad();
        const bool downloadAnswer = m_asked == Asked::DownloadRequest ||
                                    m_asked == Asked::DownloadBlock ||
                                    m_asked == Asked::DownloadEnd;
        push(Direction::In, bytes, answerMeaning(bytes), ms);
        m_lines.back().transferBytes = downloadAnswer;
    }
    m_lastTrafficMs = ms;
}

// A device that streams unasked would otherwise fill the log with a line a read.
void TrafficReader::takeDropped(qsizetype count, qint64 ms)
{
    if (count <= 0)
        return;
    endDirectLoad();
    m_lastTrafficMs = ms;
    if (!m_droppedLine) {
        push(Direction::In, {}, {}, ms);
        m_lines.back().dropped = count;
        m_droppedLine = m_lines.back();
        return;
    }
    m_droppedLine->dropped += count;
    // No other line came since, so a line not taken yet is this one.
    if (m_lines.empty())
        m_lines.push_back(*m_droppedLine);
    else
        m_lines.back() = *m_droppedLine;
}

// A direct load's group so far is closed first: the message comes after the bytes it is about.
// The line is no traffic, so the silence that ends an unfinished command runs on through it.
void TrafficReader::takeTold(const QString& message, qint64 ms)
{
    if (message.isEmpty())
        return;
    endDirectLoad();
    push(Direction::Out, {}, toldWords(message), ms);
    m_lines.back().told = true;
}

void TrafficReader::takeTransfer(const BmpTransfer& transfer, qint64 ms)
{
    endDirectLoad();
    push(Direction::Out, {}, {}, ms);
    m_lines.back().transfer = transfer;
}

std::vector<TrafficLine> TrafficReader::takeLines()
{
    endDirectLoad();
    return std::exchange(m_lines, {});
}

void TrafficReader::dropLines()
{
    m_lines.clear();
    m_droppedLine.reset();
}

void TrafficReader::takeOut(const QByteArray& bytes, qint64 ms)
{
    // Quiet on the line in both directions: whatever the panel left unfinished, the module
    // has given up by now. An answer counts as traffic, so the pause while the module takes
    // a download block at a slow rate does not end the download here.
    if (m_decoder.hasPending() && ms - m_lastTrafficMs >= kSilenceMs) {
        endDirectLoad();
        if (auto item = m_decoder.giveUp(protocol::DropReason::Silence))
            takeItems({std::move(*item)}, m_lastTrafficMs + kSilenceMs);
    }
    const qsizetype headBytes = directLoad().length();
    m_recent = (m_recent + bytes).right(headBytes);
    if (m_directLoad && bytes.size() == 1) {
        groupByte(bytes.front(), ms);
        return;
    }
    endDirectLoad();
    takeItems(m_decoder.feed(bytes, ms), ms);
    if (m_decoder.hasPending() && !m_decoder.inDownload() &&
        m_decoder.pendingBytes() == headBytes && startsDirectLoad(m_recent))
        startDirectLoad(ms);
}

void TrafficReader::takeItems(std::vector<DecodedItem> items, qint64 ms)
{
    for (DecodedItem& item : items) {
        noteQuestion(item);
        QByteArray bytes = item.raw;
        // The first item holds what the decoder held; the part already on lines is not
        // repeated (a direct load's head and file).
        bytes.remove(0, std::exchange(m_heldShown, 0));
        // The download's end comes with its last block and has no bytes of its own.
        if (item.step == DownloadStep::Done && bytes.isEmpty() && !m_lines.empty() &&
            m_lines.back().direction == Direction::Out && !m_lines.back().told) {
            LineWords& words = m_lines.back().words;
            words = [before = std::move(words), after = itemWords(std::move(item))] {
                return (before ? before() : QString()) + QStringLiteral(" · ") + after();
            };
            continue;
        }
        const bool download = item.kind == ItemKind::Download;
        push(Direction::Out, std::move(bytes), itemWords(std::move(item)), ms);
        m_lines.back().transferBytes = download;
    }
}

void TrafficReader::noteQuestion(const DecodedItem& item)
{
    if (item.kind == ItemKind::Command) {
        if (item.command->replyBytes() > 0) {
            m_asked = Asked::Query;
            m_query = item.command->id;
        }
        return;
    }
    if (item.kind != ItemKind::Download)
        return;
    const int done = item.params.size() == 2 ? item.params[0] : 0;
    m_blockCount = item.params.size() == 2 ? item.params[1] : 0;
    switch (item.step) {
    case DownloadStep::Request:
        m_asked = Asked::DownloadRequest;
        break;
    case DownloadStep::Erase:
    case DownloadStep::Block:
        m_asked = Asked::DownloadBlock;
        m_nextBlock = done + 1;
        break;
    case DownloadStep::Done:
        m_asked = Asked::DownloadEnd;
        break;
    case DownloadStep::Aborted:
    case DownloadStep::None:
        m_asked = Asked::Nothing;
        break;
    }
}

// An answer is read as what was last asked, and answers it: a second answer to the same
// question is shown as unasked. The line keeps what was asked and what came, to word it when
// shown.
LineWords TrafficReader::answerMeaning(const QByteArray& bytes)
{
    const Asked asked = std::exchange(m_asked, Asked::Nothing);
    if (asked == Asked::Query) {
        return [answer = protocol::readAnswer(m_query, bytes), size = bytes.size()] {
            return answer ? queryWords(*answer) : shortAnswer(size);
        };
    }
    const QByteArray head = bytes.first(std::min<qsizetype>(2, bytes.size()));
    return [asked, head, size = bytes.size(), next = m_nextBlock, count = m_blockCount] {
        return answerText(asked, head, size, next, count);
    };
}

QString TrafficReader::answerText(Asked asked, const QByteArray& head, qsizetype size,
                                  int nextBlock, int blockCount)
{
    switch (asked) {
    case Asked::Query: // read by answerMeaning
        break;
    case Asked::DownloadRequest:
        return head.front() == protocol::kDownloadAccepted
                   ? base::ui("다운로드 응답 K: 요청 받아들임")
                   : base::ui("다운로드 응답 %1: 요청 거절").arg(answerByte(head));
    case Asked::DownloadBlock:
        return base::ui("다운로드 응답 %1: 블록 %2/%3 보낼 차례")
            .arg(answerByte(head))
            .arg(nextBlock)
            .arg(blockCount);
    case Asked::DownloadEnd:
        return base::ui("다운로드 응답 %1: 마지막 블록까지 받음").arg(answerByte(head));
    case Asked::Nothing:
        return base::ui("묻지 않은 응답");
    }
    return shortAnswer(size);
}

// The head of a direct load has come and its file follows a byte at a time: the head is a
// line now, and the file's bytes are gathered into lines of kGroupBytes.
void TrafficReader::startDirectLoad(qint64 ms)
{
    push(
        Direction::Out, m_recent,
        [params = protocol::decodeParams(directLoad(), m_recent)] {
            return protocol::describeCommand(directLoad(), params);
        },
        ms);
    m_lines.back().transferBytes = true;
    m_heldShown = m_recent.size();
    m_directLoad = true;
    m_fileBytes = 0;
}

void TrafficReader::groupByte(char c, qint64 ms)
{
    m_group.append(c);
    m_groupMs = ms;
    bool fileEnds = false;
    for (const DecodedItem& item : m_decoder.feed({&c, 1}, ms)) {
        noteQuestion(item);
        if (item.kind == ItemKind::Command && item.command == &directLoad()) {
            fileEnds = true;
            m_groupNotes.push_back(
                [size = item.data.size()] { return base::ui("BMP 끝 (모두 %1바이트)").arg(size); });
        } else if (item.kind == ItemKind::Command || item.kind == ItemKind::Dropped ||
                   item.kind == ItemKind::Download) {
            // What the module made of the bytes when they were no BMP it could take; plain
            // text is in the hex already.
            m_groupNotes.push_back(itemWords(item));
        }
    }
    // Whatever the decoder holds now came with the head or after it, and is on lines.
    m_heldShown = m_decoder.pendingBytes();
    if (m_group.size() == kGroupBytes || fileEnds)
        closeGroup();
}

void TrafficReader::closeGroup()
{
    if (m_group.isEmpty())
        return;
    const qsizetype first = m_fileBytes + 1;
    m_fileBytes += m_group.size();
    push(
        Direction::Out, std::exchange(m_group, {}),
        [first, last = m_fileBytes, notes = std::exchange(m_groupNotes, {})] {
            QStringList parts{base::ui("BD BMP 파일 바이트 %1~%2").arg(first).arg(last)};
            for (const LineWords& note : notes)
                parts << note();
            return parts.join(QStringLiteral(" · "));
        },
        m_groupMs);
    m_lines.back().transferBytes = true;
}

void TrafficReader::endDirectLoad()
{
    closeGroup();
    m_directLoad = false;
}

void TrafficReader::push(Direction direction, QByteArray bytes, LineWords words, qint64 ms)
{
    // A line holds its bytes at their own size: an answer still in the buffer its read
    // allocated (64 KB for one byte), or a group grown a byte at a time, would otherwise keep
    // the whole buffer for as long as the line lives.
    bytes.squeeze();
    TrafficLine& line = m_lines.emplace_back();
    line.timeMs = ms;
    line.deltaMs = ms - m_lastLineMs;
    line.direction = direction;
    line.bytes = std::move(bytes);
    line.words = std::move(words);
    m_lastLineMs = ms;
    m_droppedLine.reset();
}

} // namespace velix::applogic
