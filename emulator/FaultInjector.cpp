// SPDX-License-Identifier: MIT
#include "emulator/FaultInjector.h"

#include "base/UiText.h"

namespace velix::emulator {

using namespace velix::protocol;

FaultInjector::FaultInjector(FaultPlan plan, unsigned seed) : m_plan(plan), m_random(seed) {}

std::optional<QByteArray> FaultInjector::answer(QByteArray bytes, QString* note)
{
    // Counted before any check, so the first answer is 1: with silentAfter 2, answers 1 and 2 go
    // out and the third returns nothing; with 0, nothing ever goes out.
    ++m_answers;
    if (m_plan.silentAfter && m_answers > *m_plan.silentAfter) {
        *note = base::ui("고장 흉내: 답하지 않음");
        return std::nullopt;
    }
    if (m_plan.wrongAnswer == m_answers) {
        // The complement flips every bit of every byte in this one answer.
        for (char& c : bytes)
            c = char(~c);
        *note = base::ui("고장 흉내: 틀린 답 %1").arg(QString::fromLatin1(bytes.toHex(' ')));
    }
    // Runs after the flip; if any byte changes, its note replaces the flip's note.
    if (m_plan.corruptFraction > 0) {
        std::uniform_real_distribution<double> chance(0, 1);
        // Any other value: 1..255 added, so a corrupted byte never comes out unchanged.
        std::uniform_int_distribution<int> change(1, 255);
        bool corrupted = false;
        for (char& c : bytes) {
            if (chance(m_random) < m_plan.corruptFraction) {
                // Wraps modulo 256: 0xFF plus 1 becomes 0x00, which still differs from the
                // original byte.
                c = char((quint8(c) + change(m_random)) & 0xFF);
                corrupted = true;
            }
        }
        if (corrupted)
            *note = base::ui("고장 흉내: 깨진 답 %1").arg(QString::fromLatin1(bytes.toHex(' ')));
    }
    // Only notes the delay, and only when no other fault has written a note; note must not be
    // null, since it is written without a check.
    if (m_plan.delayMs > 0 && note->isEmpty())
        *note = base::ui("고장 흉내: %1 ms 늦은 답").arg(m_plan.delayMs);
    return bytes;
}

bool FaultInjector::hangsUpAt(const DecodedItem& item) const
{
    // Matches only a download's Block step whose first parameter equals the chosen block number.
    return m_plan.hangUpAtBlock && item.kind == ItemKind::Download &&
           item.step == DownloadStep::Block && !item.params.empty() &&
           item.params.front() == *m_plan.hangUpAtBlock;
}

} // namespace velix::emulator
