// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/DecodedItem.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <random>

namespace velix::emulator {

// The ways the virtual module can misbehave on purpose, so that the panel's handling of a
// bad module or a bad line can be seen and tested. Nothing is on by default.
struct FaultPlan
{
    int delayMs = 0;                  // every answer leaves this much later
    std::optional<int> silentAfter;   // answers given before the module says nothing more
    std::optional<int> wrongAnswer;   // this answer (1 = the first) goes out with every bit flipped
    double corruptFraction = 0;       // of the answer bytes, replaced by another value at random
    std::optional<int> hangUpAtBlock; // a download's block (1 = the first) at which the line dies
};

// Applies a plan to the module's answers, counting them as they go. The random choices of
// corruption come from a fixed seed, so a run can be repeated byte for byte.
class FaultInjector
{
public:
    explicit FaultInjector(FaultPlan plan = {}, unsigned seed = 949);

    const FaultPlan& plan() const { return m_plan; }

    // What is sent instead of this answer: nothing when the module has fallen silent. note
    // says what the fault did, for the log (empty when it did nothing).
    std::optional<QByteArray> answer(QByteArray bytes, QString* note);
    // True when the line is to die at this item instead of answering it.
    bool hangsUpAt(const protocol::DecodedItem& item) const;

private:
    FaultPlan m_plan;
    int m_answers = 0;
    std::mt19937 m_random;
};

} // namespace velix::emulator
