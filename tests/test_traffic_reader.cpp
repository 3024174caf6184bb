// SPDX-License-Identifier: MIT
// The traffic monitor's reader, without any widget: the lines it makes of what the link writes
// and reads, decoded by the command table, answers read as what was asked, one-byte writes
// gathered.
#include "TrafficUnits.h"
#include "applogic/TrafficReader.h"

#include <QtTest>

using velix::applogic::TrafficLine;
using velix::applogic::TrafficReader;

namespace {

using namespace traffic;

// The bodies of every line the reader made, in the order it made them.
struct ReaderSink
{
    TrafficReader reader;
    QStringList lines;

    void take(Direction d, const QByteArray& bytes, qint64 ms) { reader.take(d, bytes, ms); }
    void dropped(qsizetype count, qint64 ms) { reader.takeDropped(count, ms); }
    void told(const QString& text, qint64 ms) { reader.takeTold(text, ms); }
    void batch()
    {
        for (const TrafficLine& line : reader.takeLines())
            lines << line.body();
    }
};

QStringList read(const QStringList& script)
{
    ReaderSink sink;
    play(sink, script);
    return sink.lines;
}

} // namespace

class TestTrafficReader : public QObject
{
    Q_OBJECT
private slots:
    void readerLines_data() { readerRows(); }
    void readerLines();
};

void TestTrafficReader::readerLines()
{
    QFETCH(QStringList, units);
    QFETCH(QStringList, lines);
    QCOMPARE(read(units), lines);
}

QTEST_MAIN(TestTrafficReader)
#include "test_traffic_reader.moc"
