// SPDX-License-Identifier: MIT
#pragma once

#include "link/SerialLink.h"

#include <QElapsedTimer>
#include <QList>

namespace velix::bench {

// Watches everything the link writes and reads during one exchange: how many bytes went each
// way, when the first byte was written and when each answer was taken into the reply buffer.
class TrafficClock : public QObject
{
    Q_OBJECT
public:
    explicit TrafficClock(link::SerialLink& link);

    qint64 bytesOut() const { return m_bytesOut; }
    qint64 bytesIn() const { return m_bytesIn; }
    qsizetype answers() const { return m_answersNs.size(); }

    // The line time of every byte, both ways, 10 bits a byte.
    double lineSeconds(qint32 baud) const;
    // From the first byte written to the last answer taken.
    double wallSeconds() const;
    double efficiency(qint32 baud) const { return lineSeconds(baud) / wallSeconds(); }
    // The time between each answer and the next, from the answer numbered `from` (0 first).
    QList<double> gapsMs(qsizetype from) const;
    // A download's blocks, each from the answer before it to the answer after it: the line
    // time of a block with its "WritE" and its answer over the median block's wall time. A
    // process the scheduler holds back for a while stalls a few blocks and lowers the whole
    // download's efficiency, but not this.
    double medianBlockEfficiency(qint32 baud) const;

private:
    void record(link::Direction direction, const QByteArray& bytes);

    QElapsedTimer m_clock;
    qint64 m_bytesOut = 0;
    qint64 m_bytesIn = 0;
    qint64 m_firstOutNs = -1;
    QList<qint64> m_answersNs;
};

} // namespace velix::bench
