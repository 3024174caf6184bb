#pragma once

#include "link/SerialLink.h"
#include "protocol/Decoder.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <optional>
#include <vector>

namespace velix::app {

// One line of the traffic monitor: a unit the link wrote or read, the units that make up
// one command (a text's head, its text and its 0), or up to 256 bytes written one at a time.
struct TrafficLine
{
    qint64 timeMs = 0;  // since the log started
    qint64 deltaMs = 0; // since the line before
    link::Direction direction = link::Direction::Out;
    QByteArray bytes;      // every byte of the line; the shown hex is cut short when long
    QString meaning;       // what the bytes are: a command with its parameters, what an answer said
    qsizetype dropped = 0; // bytes read and dropped unasked, which the line counts but keeps not

    // Direction, hex and meaning, without the time columns.
    QString body() const;
    // The whole line as shown and saved.
    QString text() const;
    // All bytes in hex, as copied.
    QString hex() const;
};

// The traffic monitor's lines, without any widget: what the link wrote, decoded by the same
// command table and stream decoder that the emulator uses, and what it read, read in the
// light of what was last asked. Lines are added to the model in batches a little after the
// traffic, so a download that writes one byte at a time costs one model update every few
// dozen milliseconds, not one per byte. The oldest lines go beyond kMaxLines.
class TrafficLog : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int kMaxLines = 100000;
    // The characters of a line the view shows; a block's line is longer, and laying out
    // text nobody can see cost the panel more than the download it shows. Copy and save
    // take every byte.
    static constexpr int kShownColumns = 220;
    // One line stands for this many bytes written one at a time after a direct load's head.
    static constexpr int kGroupBytes = 256;
    // How long traffic gathers before it reaches the model. Each batch repaints the lines in
    // view; five a second still read as live.
    static constexpr int kBatchMs = 200;
    // The same while an exchange holds the link. A repaint of the lines in view takes the
    // panel about as long as a block takes on a fast line, and an answer that comes during
    // it waits: one batch a second keeps a download at the line's pace.
    static constexpr int kBusyBatchMs = 1000;

    explicit TrafficLog(QObject* parent = nullptr);

    // Gathers traffic for kBusyBatchMs instead of kBatchMs while busy.
    void setBusy(bool busy);

    // The link's traffic, timed by the log's own clock.
    void record(link::Direction direction, const QByteArray& bytes);
    // The same at a time given in ms since the log started (the tests drive the clock).
    void recordAt(link::Direction direction, const QByteArray& bytes, qint64 ms);
    // Bytes the link read and dropped because nothing asked for them: one line counts them all
    // until another line comes, however many reads brought them.
    void recordDropped(qsizetype count);
    void recordDroppedAt(qsizetype count, qint64 ms);
    // Moves what was recorded since the last batch into the model now.
    void flush();
    // Empties the model; a command or download under way goes on being decoded.
    void clear();

    const TrafficLine& line(int row) const { return m_lines[size_t(row)]; }
    // Writes every line to a UTF-8 text file, whole or not at all; the reason in Korean
    // when it could not.
    std::optional<QString> save(const QString& path) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    void linesAdded(); // after a batch reached the model

private:
    // What the module's next answer is an answer to.
    enum class Asked { Nothing, FreeSpace, Id, DownloadRequest, DownloadBlock, DownloadEnd };

    void recordOut(const QByteArray& bytes, qint64 ms);
    void recordIn(const QByteArray& bytes, qint64 ms);
    void takeItems(std::vector<protocol::DecodedItem> items, qint64 ms);
    void noteQuestion(const protocol::DecodedItem& item);
    QString answerMeaning(const QByteArray& bytes);
    void startDirectLoad(qint64 ms);
    void groupByte(char c, qint64 ms);
    void closeGroup();
    void endDirectLoad();
    void push(link::Direction direction, QByteArray bytes, QString meaning, qint64 ms);
    bool addToDroppedLine(qsizetype count);

    QElapsedTimer m_clock;
    QTimer m_batchTimer;
    std::deque<TrafficLine> m_lines;
    std::vector<TrafficLine> m_batch;
    qint64 m_lastLineMs = 0;

    protocol::Decoder m_decoder;
    qint64 m_lastTrafficMs = 0;
    QByteArray m_recent;       // the last bytes written, as long as a direct load's head
    qsizetype m_heldShown = 0; // bytes the decoder holds that lines have shown already

    // A direct load's file, written a byte at a time, as lines of kGroupBytes.
    bool m_directLoad = false;
    qsizetype m_fileBytes = 0; // file bytes on lines before the current group
    QByteArray m_group;
    QStringList m_groupNotes;
    qint64 m_groupMs = 0;

    Asked m_asked = Asked::Nothing;
    int m_nextBlock = 0;
    int m_blockCount = 0;
};

} // namespace velix::app
