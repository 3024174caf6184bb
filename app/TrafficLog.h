// SPDX-License-Identifier: MIT
#pragma once

#include "applogic/TrafficReader.h"
#include "base/Result.h"
#include "link/SerialLink.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <deque>
#include <optional>

namespace velix::app {

// The traffic monitor's lines as a list model, without any widget: the lines the reader
// makes of the link's traffic, added in batches a little after the traffic, so a download
// that writes one byte at a time costs one model update every few dozen milliseconds, not one
// per byte. The oldest lines go beyond kMaxLines.
class TrafficLog : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int kMaxLines = 100000;
    // The characters of a line the view shows; a block's line is longer, and laying out
    // text nobody can see cost the panel more than the download it shows. Copy and save
    // take every byte.
    static constexpr int kShownColumns = 220;
    // How long traffic gathers before it reaches the model. Each batch repaints the lines in
    // view; five a second still read as live.
    static constexpr int kBatchMs = 200;
    // The same while an exchange holds the link. A repaint of the lines in view takes the
    // panel about as long as a block takes on a fast line, and an answer that comes during
    // it waits: one batch a second keeps a download at the line's pace.
    static constexpr int kBusyBatchMs = 1000;

    explicit TrafficLog(QObject* parent = nullptr);

    // Records the link's traffic, and what it drops, from now on.
    void follow(link::SerialLink& link);
    // Gathers traffic for kBusyBatchMs instead of kBatchMs while busy.
    void setBusy(bool busy);

    // The link's traffic, timed by the log's own clock.
    void record(link::Direction direction, const QByteArray& bytes);
    // The same at a time given in ms since the log started (the tests drive the clock).
    void recordAt(link::Direction direction, const QByteArray& bytes, qint64 ms);
    // Bytes the link read and dropped because nothing asked for them.
    void recordDropped(qsizetype count);
    void recordDroppedAt(qsizetype count, qint64 ms);
    // What the status bar told the user, as a line in order with the traffic.
    void recordTold(const QString& message);
    void recordToldAt(const QString& message, qint64 ms);
    // The start of a download or direct load, in its own terms, before its bytes.
    void recordTransfer(const applogic::BmpTransfer& transfer);
    void recordTransferAt(const applogic::BmpTransfer& transfer, qint64 ms);
    // Moves what was recorded since the last batch into the model now.
    void flush();
    // Empties the model; a command or download under way goes on being decoded.
    void clear();

    const applogic::TrafficLine& line(int row) const { return m_lines[size_t(row)]; }
    // Writes every line to a UTF-8 text file, whole or not at all.
    base::Result<void> save(const QString& path) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    void linesAdded(); // after a batch reached the model

private:
    void startBatch();
    bool replacesLast(const applogic::TrafficLine& line);

    QElapsedTimer m_clock;
    QTimer m_batchTimer;
    applogic::TrafficReader m_reader;
    std::deque<applogic::TrafficLine> m_lines;
};

} // namespace velix::app
