#include "LinePacer.h"

#include <algorithm>
#include <cmath>

namespace velix::emulator {

namespace {

double bytesPerSecond(int baud)
{
    return double(std::max(baud, 1)) / LinePacer::kBitsPerByte;
}

// The bucket always holds room for one byte, or a slow line could never fill it.
double capacity(int baud)
{
    return std::max(1.0, bytesPerSecond(baud) * LinePacer::kBurstMs / 1000.0);
}

} // namespace

qsizetype LinePacer::allowance(qint64 nowNs, int baud)
{
    if (m_credit < 0)
        m_credit = capacity(baud);
    else
        m_credit += double(std::max<qint64>(nowNs - m_lastNs, 0)) * 1e-9 * bytesPerSecond(baud);
    m_credit = std::min(m_credit, capacity(baud));
    m_lastNs = nowNs;
    return qsizetype(std::floor(m_credit));
}

void LinePacer::spend(qsizetype bytes)
{
    m_credit = std::max(0.0, m_credit - double(bytes));
}

int LinePacer::msUntilNextByte(int baud) const
{
    const double missing = std::max(0.0, 1.0 - std::max(m_credit, 0.0));
    return std::max(1, int(std::ceil(missing / bytesPerSecond(baud) * 1000.0)));
}

} // namespace velix::emulator
