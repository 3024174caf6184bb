// SPDX-License-Identifier: MIT
#include "TrafficClock.h"

#include "BenchTable.h"
#include "protocol/BaudRates.h"

namespace velix::bench {

TrafficClock::TrafficClock(link::SerialLink& link)
{
    // The clock starts at construction, so the times recorded are counted from there.
    m_clock.start();
    connect(&link, &link::SerialLink::traffic, this, &TrafficClock::record);
}

void TrafficClock::record(link::Direction direction, const QByteArray& bytes)
{
    const qint64 now = m_clock.nsecsElapsed();
    if (direction == link::Direction::Out) {
        // Only the first write sets the start; later writes add bytes only.
        if (m_firstOutNs < 0)
            m_firstOutNs = now;
        m_bytesOut += bytes.size();
    } else {
        m_bytesIn += bytes.size();
        // Each incoming chunk is counted as one answer time.
        m_answersNs.append(now);
    }
}

double TrafficClock::lineSeconds(qint32 baud) const
{
    // For example, 1,000 bytes both ways at 115200 baud take 1000 * 10 / 115200, about 0.087 s.
    return double(m_bytesOut + m_bytesIn) * protocol::kBitsPerByte / baud;
}

double TrafficClock::wallSeconds() const
{
    // Returns 0 when nothing was written or nothing came back.
    if (m_firstOutNs < 0 || m_answersNs.isEmpty())
        return 0;
    return double(m_answersNs.last() - m_firstOutNs) * 1e-9;
}

QList<double> TrafficClock::gapsMs(qsizetype from) const
{
    QList<double> gaps;
    for (qsizetype i = from + 1; i < m_answersNs.size(); ++i)
        gaps.append(double(m_answersNs[i] - m_answersNs[i - 1]) * 1e-6);
    return gaps;
}

double TrafficClock::medianBlockEfficiency(qint32 baud) const
{
    // The answers before the first block (to the request, to "ErasE") are not blocks.
    constexpr int kBlockLineBytes = 256 + 5 + 1;
    // Starting from answer 1 skips the gap that ends at that answer; the first gap counted runs
    // from answer 1 to answer 2.
    const double blockMs = median(gapsMs(1));
    // A block's line time at 230400 baud is 262 * 10 * 1000 / 230400, about 11.4 ms; a median
    // block of 12 ms gives about 0.95.
    return blockMs > 0 ? kBlockLineBytes * 10 * 1000.0 / baud / blockMs : 0;
}

} // namespace velix::bench
