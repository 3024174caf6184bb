/*
 * Turns the pause setting and an inner count into a wall-clock time, counting steps the way the
 * old loop did.
 */
#include "demos/PauseCount.h"

namespace velix::demos {

std::chrono::microseconds PauseCount::pause(int innerLast) const
{
    const long long steps = (static_cast<long long>(m_count) + 1) * (innerLast + 1);
    // Integer division rounds down; at the start count of 10000 with innerLast 0, 10001 steps give
    // 10,001,000 / 100,000 = 100 µs.
    return std::chrono::microseconds(steps * 1000 / kStepsPerMillisecond);
}

} // namespace velix::demos
