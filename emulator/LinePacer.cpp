// SPDX-License-Identifier: MIT
#include "emulator/LinePacer.h"

#include "protocol/BaudRates.h"

#include <algorithm>
#include <cmath>

namespace velix::emulator {

double LinePacer::byteNs(int baud)
{
    return 1e9 * protocol::kBitsPerByte / std::max(baud, 1);
}

qsizetype LinePacer::look(qint64 nowNs, qsizetype waiting, int baud)
{
    const double perByte = byteNs(baud);
    if (waiting < m_onLine) {
        // Bytes went from the terminal unread: the panel flushed its output, and what is
        // left needs no more than its own time.
        m_onLine = waiting;
        m_busyUntilNs =
            std::min(m_busyUntilNs, nowNs + qint64(std::llround(double(waiting) * perByte)));
        m_idle = m_onLine == 0;
    }
    const qsizetype fresh = waiting - m_onLine;
    if (fresh > 0) {
        // New bytes after an idle line came just now (the terminal told us at once). Bytes
        // that came while the host slept on its timer queued behind the busy line.
        const qint64 start = m_idle ? std::max(nowNs, m_busyUntilNs) : m_busyUntilNs;
        m_busyUntilNs = start + qint64(std::llround(double(fresh) * perByte));
        m_onLine = waiting;
        m_idle = false;
    }
    const double stillCrossing = std::ceil(double(m_busyUntilNs - nowNs) / perByte);
    const qsizetype notYet = stillCrossing <= 0 ? 0 : qsizetype(stillCrossing);
    return std::max<qsizetype>(m_onLine - notYet, 0);
}

void LinePacer::take(qsizetype bytes)
{
    m_onLine = std::max<qsizetype>(0, m_onLine - bytes);
    m_idle = m_onLine == 0;
}

std::optional<qint64> LinePacer::nextLookIn(qint64 nowNs, int baud) const
{
    if (m_onLine == 0)
        return std::nullopt;
    const qsizetype after = std::max<qsizetype>(0, m_onLine - kBytesPerWake);
    const qint64 due = m_busyUntilNs - qint64(std::llround(double(after) * byteNs(baud)));
    return std::max<qint64>(0, due - nowNs);
}

} // namespace velix::emulator
