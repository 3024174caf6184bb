#pragma once

#include <QtGlobal>

namespace velix::emulator {

// How many bytes a serial line could have carried by now: 10 bits a byte (start bit, 8 data
// bits, stop bit) at the line's rate. A token bucket: credit grows with the time that
// passes and every byte taken spends one. An idle line stores only a short burst (kBurstMs
// of line time), so bytes that the panel writes after a pause still arrive at the line's
// pace rather than all at once.
class LinePacer
{
public:
    static constexpr int kBitsPerByte = 10;
    static constexpr int kBurstMs = 20;

    // The whole bytes the line has carried and not yet spent, at `baud` since the last call.
    qsizetype allowance(qint64 nowNs, int baud);
    void spend(qsizetype bytes);
    // Milliseconds until the next whole byte is due (at least 1).
    int msUntilNextByte(int baud) const;

private:
    double m_credit = -1; // bytes; below 0 until the first call fills the bucket
    qint64 m_lastNs = 0;
};

} // namespace velix::emulator
