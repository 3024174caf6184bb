// SPDX-License-Identifier: MIT
#include "app/TrafficLog.h"

#include "base/UiText.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <iterator>

namespace velix::app {

TrafficLog::TrafficLog(QObject* parent) : QAbstractListModel(parent)
{
    // The clock runs from construction, so every record call without a time stamps its line in ms
    // since the log was built, the same scale the At variants take.
    m_clock.start();
    // Single-shot: a batch ends one interval after the first thing recorded since the last flush,
    // and nothing runs while no traffic comes.
    m_batchTimer.setSingleShot(true);
    m_batchTimer.setInterval(kBatchMs);
    connect(&m_batchTimer, &QTimer::timeout, this, &TrafficLog::flush);
}

void TrafficLog::follow(link::SerialLink& link)
{
    connect(&link, &link::SerialLink::traffic, this, &TrafficLog::record);
    connect(&link, &link::SerialLink::inputDropped, this, &TrafficLog::recordDropped);
    connect(&link, &link::SerialLink::busyChanged, this, &TrafficLog::setBusy);
}

void TrafficLog::setBusy(bool busy)
{
    // Applies to the timer's interval from now on; lines already gathered still reach the model at
    // the next timeout.
    m_batchTimer.setInterval(busy ? kBusyBatchMs : kBatchMs);
}

void TrafficLog::record(link::Direction direction, const QByteArray& bytes)
{
    recordAt(direction, bytes, m_clock.elapsed());
}

void TrafficLog::recordAt(link::Direction direction, const QByteArray& bytes, qint64 ms)
{
    // An empty read or write makes no line and starts no batch.
    if (bytes.isEmpty())
        return;
    m_reader.take(direction, bytes, ms);
    startBatch();
}

void TrafficLog::recordDropped(qsizetype count)
{
    recordDroppedAt(count, m_clock.elapsed());
}

void TrafficLog::recordDroppedAt(qsizetype count, qint64 ms)
{
    // A zero or negative count is not a drop and is ignored.
    if (count <= 0)
        return;
    m_reader.takeDropped(count, ms);
    startBatch();
}

void TrafficLog::recordTold(const QString& message)
{
    recordToldAt(message, m_clock.elapsed());
}

void TrafficLog::recordToldAt(const QString& message, qint64 ms)
{
    m_reader.takeTold(message, ms);
    startBatch();
}

void TrafficLog::recordTransfer(const applogic::BmpTransfer& transfer)
{
    recordTransferAt(transfer, m_clock.elapsed());
}

void TrafficLog::recordTransferAt(const applogic::BmpTransfer& transfer, qint64 ms)
{
    m_reader.takeTransfer(transfer, ms);
    startBatch();
}

void TrafficLog::startBatch()
{
    // A running timer is left alone, so steady traffic still flushes every interval instead of
    // pushing the batch back with each byte.
    if (!m_batchTimer.isActive())
        m_batchTimer.start();
}

// A line of dropped bytes that follows one in the model stands in for it, with the count of
// both: a device that streams unasked keeps one line, whether or not batches came between.
bool TrafficLog::replacesLast(const applogic::TrafficLine& line)
{
    // Only the batch's first line can merge, and only when both it and the model's last line are
    // drops.
    if (line.dropped == 0 || m_lines.empty() || m_lines.back().dropped == 0)
        return false;
    m_lines.back() = line;
    const QModelIndex row = index(rowCount() - 1);
    // One row changes in place, so the view repaints that row and the row count stays.
    emit dataChanged(row, row);
    return true;
}

void TrafficLog::flush()
{
    // A flush called directly, as save does, cancels the pending timeout so it does not fire on an
    // empty reader.
    m_batchTimer.stop();
    std::vector<applogic::TrafficLine> batch = m_reader.takeLines();
    if (!batch.empty() && replacesLast(batch.front()))
        batch.erase(batch.begin());
    if (batch.empty())
        return;
    // Only the newest kMaxLines of an oversized batch are kept: a batch of 100005 lines loses its
    // first 5.
    if (batch.size() > size_t(kMaxLines))
        batch.erase(batch.begin(), batch.end() - kMaxLines);
    // With 99990 lines in the model and a batch of 20, excess is 10 and rows 0 to 9 go before the
    // batch is added.
    const qsizetype excess = qsizetype(m_lines.size() + batch.size()) - kMaxLines;
    if (excess > 0) {
        beginRemoveRows({}, 0, int(excess) - 1);
        m_lines.erase(m_lines.begin(), m_lines.begin() + excess);
        endRemoveRows();
    }
    const int first = int(m_lines.size());
    beginInsertRows({}, first, first + int(batch.size()) - 1);
    std::move(batch.begin(), batch.end(), std::back_inserter(m_lines));
    endInsertRows();
    emit linesAdded();
}

void TrafficLog::clear()
{
    beginResetModel();
    m_lines.clear();
    // Lines the reader made but not yet flushed go too, so the next batch does not bring back
    // cleared traffic.
    m_reader.dropLines();
    endResetModel();
}

base::Result<void> TrafficLog::save(const QString& path) const
{
    QSaveFile file(path);
    // QSaveFile writes aside and replaces the file only on commit, so a failure leaves any earlier
    // file as it was.
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        for (const applogic::TrafficLine& line : m_lines)
            file.write((line.text() + u'\n').toUtf8());
        if (file.commit())
            return {};
    }
    return base::fail(base::ui("통신 기록을 %1에 저장하지 못했습니다: %2")
                          .arg(QDir::toNativeSeparators(path), file.errorString()));
}

int TrafficLog::rowCount(const QModelIndex& parent) const
{
    // A flat list: no row has children.
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant TrafficLog::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    QString text = line(index.row()).text();
    // A 300-character line shows its first 219 characters and an ellipsis, 220 in all.
    if (text.size() > kShownColumns) {
        text.truncate(kShownColumns - 1);
        text += u'…';
    }
    return text;
}

} // namespace velix::app
