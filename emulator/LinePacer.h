// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>
#include <optional>

namespace velix::emulator {

// When the bytes the panel has written have crossed a serial line: 10 bits a byte (start
// bit, 8 data bits, stop bit) at the line's rate, one after the other. A pseudo-terminal
// hands over whatever is written at once; the host asks the pacer how many of the bytes
// waiting in it a real line would have delivered by now, and when to look again.
//
// The line is a queue, not a bucket of saved-up time: bytes that find it idle start to
// cross when they are first seen, and time the line stood idle is gone. So a panel that
// pauses between blocks pays for the pause, as it would on a real line.
class LinePacer
{
public:
    // While bytes are on the line the host wakes when this many more have crossed (or the
    // last of them), so a command acts when its last byte is in, not a whole queue later.
    static constexpr qsizetype kBytesPerWake = 32;

    // The host looks at nowNs and finds `waiting` unread bytes in the terminal. Bytes not
    // seen before join the line; returns how many of the waiting bytes have crossed by now.
    qsizetype look(qint64 nowNs, qsizetype waiting, int baud);
    // The host took that many crossed bytes.
    void take(qsizetype bytes);
    // Nanoseconds from nowNs until the host should look again, or nothing while no byte is
    // on the line (the host then waits for the terminal to have data).
    std::optional<qint64> nextLookIn(qint64 nowNs, int baud) const;

    // The time one byte takes at that rate.
    static double byteNs(int baud);

private:
    qsizetype m_onLine = 0;   // bytes seen in the terminal and not yet taken
    qint64 m_busyUntilNs = 0; // when the last of them has crossed
    bool m_idle = true;       // the line was empty at the last look
};

} // namespace velix::emulator
