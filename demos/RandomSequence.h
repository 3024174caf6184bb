// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <random>

namespace velix::demos {

// Numbers from 0 (included) to 1 (excluded), one per draw.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
};

// The program's one random sequence, shared by every demonstration. It is never seeded from
// the clock: every start of the program replays the same figures. Each number carries 24 bits,
// every one a float can hold below 1, so r x 1000 reaches every whole number to 1000.
class RandomSequence final : public RandomSource
{
public:
    static constexpr std::uint32_t kSeed = 20260101;

    float next() override
    {
        constexpr float kStep = 1.0f / float(1u << 24);
        return float(m_engine() >> 8) * kStep;
    }

private:
    std::mt19937 m_engine{kSeed};
};

} // namespace velix::demos
