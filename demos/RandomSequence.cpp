/*
 * Draws a float in [0, 1) from the top 24 bits of each Mersenne Twister output.
 */
#include "demos/RandomSequence.h"

namespace velix::demos {

float RandomSequence::next()
{
    constexpr float kStep = 1.0f / float(1u << 24);
    return float(m_engine() >> 8) * kStep;
}

} // namespace velix::demos
