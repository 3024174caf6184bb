// SPDX-License-Identifier: MIT
#pragma once

#include "link/SerialLink.h"
#include "protocol/Decoder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace velix::applogic {

// What the BMP tab (or a script) ran, in its own terms: the monitor sees only the many bytes
// of a download or a direct load, the panel knows the folder or the file and the place.
struct BmpTransfer
{
    enum class Kind { Download, Load } kind = Kind::Download;
    QString path; // the folder of a download, the file of a direct load; absolute
    int x = 0, y = 0, layer = 0;
};

// What a line's bytes are (a command with its parameters, what an answer said), kept as what
// they are and worded when asked, in the language in use then.
using LineWords = std::function<QString()>;

// One line of the traffic monitor: a unit the link wrote or read, the units that make up
// one command (a text's head, its text and its 0), or up to 256 bytes written one at a time.
// A line keeps what it is, not its words: the lines recorded before a language switch read
// in the new language, under the new headings.
struct TrafficLine
{
    qint64 timeMs = 0;  // since the log started
    qint64 deltaMs = 0; // since the line before
    link::Direction direction = link::Direction::Out;
    QByteArray bytes; // every byte of the line; the shown hex is cut short when long
    LineWords words;  // what the bytes are; a message told is kept in the words it was told
    // Bytes read and dropped unasked, which the line counts but keeps not. Two such lines
    // never follow each other: the second stands in for the first, with a higher count.
    qsizetype dropped = 0;
    // Not traffic but what the status bar told the user (a refusal, an error, a
    // confirmation), in meaning, so the record keeps it among the bytes it was about.
    bool told = false;
    // Not traffic but the start of a download or direct load, said in its own terms.
    std::optional<BmpTransfer> transfer;
    // Bytes of a download (its steps and the module's answers to them) or of a direct load
    // (its head and file): what a transfer line stands for.
    bool transferBytes = false;

    // What the bytes are, in the language in use.
    QString meaning() const;
    // Direction, hex and meaning, without the time columns.
    QString body() const;
    // The whole line as shown and saved.
    QString text() const;
    // All bytes in hex, as copied.
    QString hex() const;
};

// What the link wrote and read, made into the monitor's lines: writes decoded by the same
// command table, stream decoder and describer as the emulator's, answers read in the light
// of what was last asked. Bytes and times in, lines out; no clock, no timer, no model.
class TrafficReader
{
public:
    // One line stands for this many bytes written one at a time after a direct load's head.
    static constexpr int kGroupBytes = 256;

    // A unit the link wrote or read, ms after the log started.
    void take(link::Direction direction, const QByteArray& bytes, qint64 ms);
    // Bytes the link read and dropped because nothing asked for them. One line counts them
    // all until another line comes, however many reads brought them: when the line counting
    // them was taken already, it comes again with the new count and its own time, to stand
    // in for the one taken.
    void takeDropped(qsizetype count, qint64 ms);

    // What the status bar told the user, as a line of its own after the traffic so far.
    void takeTold(const QString& message, qint64 ms);

    // A download or direct load starting, as a line of its own before its bytes.
    void takeTransfer(const BmpTransfer& transfer, qint64 ms);

    // The lines made since the last call. A direct load's file is written in one go, so by
    // the time lines are taken it has been written whole: its last group ends here.
    std::vector<TrafficLine> takeLines();
    // Forgets the lines not taken yet; a command or download under way goes on being decoded.
    void dropLines();

private:
    // What the module's next answer is an answer to.
    enum class Asked { Nothing, Query, DownloadRequest, DownloadBlock, DownloadEnd };

    void takeOut(const QByteArray& bytes, qint64 ms);
    void takeItems(std::vector<protocol::DecodedItem> items, qint64 ms);
    void noteQuestion(const protocol::DecodedItem& item);
    LineWords answerMeaning(const QByteArray& bytes);
    static QString answerText(Asked asked, const QByteArray& head, qsizetype size, int nextBlock,
                              int blockCount);
    void startDirectLoad(qint64 ms);
    void groupByte(char c, qint64 ms);
    void closeGroup();
    void endDirectLoad();
    void push(link::Direction direction, QByteArray bytes, LineWords words, qint64 ms);

    std::vector<TrafficLine> m_lines;
    qint64 m_lastLineMs = 0;
    // The line counting dropped bytes, while no other line has come since.
    std::optional<TrafficLine> m_droppedLine;

    protocol::Decoder m_decoder;
    qint64 m_lastTrafficMs = 0;
    QByteArray m_recent;       // the last bytes written, as long as a direct load's head
    qsizetype m_heldShown = 0; // bytes the decoder holds that lines have shown already

    // A direct load's file, written a byte at a time, as lines of kGroupBytes.
    bool m_directLoad = false;
    qsizetype m_fileBytes = 0; // file bytes on lines before the current group
    QByteArray m_group;
    std::vector<LineWords> m_groupNotes;
    qint64 m_groupMs = 0;

    Asked m_asked = Asked::Nothing;
    protocol::CommandId m_query = protocol::CommandId::FreeSpace; // when a query was asked
    int m_nextBlock = 0;
    int m_blockCount = 0;
};

} // namespace velix::applogic
