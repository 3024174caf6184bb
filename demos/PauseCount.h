// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

namespace velix::demos {

// The demonstrations' pause setting. Each pause was once a counted loop of
// (count + 1) x (inner + 1) steps; we keep the count as the setting and let
// 100,000 steps stand for one millisecond, so a pause no longer depends on the processor.
class PauseCount
{
public:
    static constexpr int kStartCount = 10000;
    static constexpr long long kStepsPerMillisecond = 100'000;

    int count() const { return m_count; }
    void setCount(int count) { m_count = count; }

    // The time of a pause whose inner count runs from 0 to innerLast.
    std::chrono::microseconds pause(int innerLast) const
    {
        const long long steps = (static_cast<long long>(m_count) + 1) * (innerLast + 1);
        return std::chrono::microseconds(steps * 1000 / kStepsPerMillisecond);
    }

private:
    int m_count = kStartCount;
};

} // namespace velix::demos
