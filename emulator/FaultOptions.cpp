// SPDX-License-Identifier: MIT
#include "emulator/FaultOptions.h"

#include "base/UiText.h"

#include <QCommandLineParser>

namespace velix::emulator {

using namespace velix::protocol;

namespace {

// A whole number from min to max, or nothing.
std::optional<int> wholeNumber(const QString& text, int min, int max)
{
    // The text is trimmed first, so " 5" is accepted; toInt fails on anything that is not a whole
    // number or that overflows int.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

QString badValue(const QCommandLineOption& option, const QString& range)
{
    // Names the option by its first name, for example --delay-ms, followed by the range it
    // accepts.
    return base::ui("--%1 에는 %2 을(를) 주십시오.").arg(option.names().constFirst(), range);
}

} // namespace

// Each option takes one value, named MS, N or F in the help text.
FaultOptions::FaultOptions()
    : m_delay(QStringLiteral("delay-ms"), base::ui("고장 흉내: 답마다 MS 밀리초 늦게 보냅니다."),
              QStringLiteral("MS")),
      m_silentAfter(QStringLiteral("silent-after"),
                    base::ui("고장 흉내: 답을 N번 한 뒤로는 답하지 않습니다 (0이면 처음부터)."),
                    QStringLiteral("N")),
      m_wrongAnswer(QStringLiteral("wrong-answer"),
                    base::ui("고장 흉내: N번째 답(1부터)의 비트를 모두 뒤집어 보냅니다."),
                    QStringLiteral("N")),
      m_corrupt(QStringLiteral("corrupt"),
                base::ui("고장 흉내: 보내는 답 바이트 가운데 F (0~1)만큼을 다른 값으로 "
                         "바꿉니다 (늘 같은 순서의 난수)."),
                QStringLiteral("F")),
      m_hangUp(QStringLiteral("hang-up-at-block"),
               base::ui("고장 흉내: 다운로드의 N번째 블록(1부터)을 받으면 답하지 않고 "
                        "선을 끊었다가 1초 뒤 새 가상 단자로 다시 엽니다 (--link가 있으면 "
                        "링크도 옮깁니다)."),
               QStringLiteral("N"))
{
}

QList<QCommandLineOption> FaultOptions::options() const
{
    // These are the options to register with the parser before read() is called.
    return {m_delay, m_silentAfter, m_wrongAnswer, m_corrupt, m_hangUp};
}

base::Result<FaultPlan> FaultOptions::read(const QCommandLineParser& parser) const
{
    // The upper bound for the answer counts, which keeps each one inside int.
    constexpr int kMaxCount = 1'000'000'000;
    FaultPlan plan;
    QString error;
    // Returns true when the option is absent or valid; on a bad value it stores the message in
    // `error` and returns false.
    const auto count = [&](const QCommandLineOption& option, int min, int max, const QString& range,
                           auto assign) {
        if (!parser.isSet(option))
            return true;
        const std::optional<int> value = wholeNumber(parser.value(option), min, max);
        if (!value)
            error = badValue(option, range);
        else
            assign(*value);
        return bool(value);
    };
    // The || chain stops at the first bad value, so only one error is reported, in the order
    // delay, silent-after, wrong-answer, hang-up, with corrupt checked last. For example,
    // --delay-ms 700000 fails here and leaves the later options unread.
    if (!count(m_delay, 0, 600'000, base::ui("0~600000 밀리초"),
               [&](int v) { plan.delayMs = v; }) ||
        !count(m_silentAfter, 0, kMaxCount, base::ui("0 이상의 정수"),
               [&](int v) { plan.silentAfter = v; }) ||
        !count(m_wrongAnswer, 1, kMaxCount, base::ui("1 이상의 정수"),
               [&](int v) { plan.wrongAnswer = v; }) ||
        !count(m_hangUp, 1, 65535, QStringLiteral("1~65535"),
               [&](int v) { plan.hangUpAtBlock = v; }))
        return base::fail(error);
    if (parser.isSet(m_corrupt)) {
        bool ok = false;
        const double fraction = parser.value(m_corrupt).trimmed().toDouble(&ok);
        // The negated form also rejects NaN, since every comparison with NaN is false.
        if (!ok || !(fraction >= 0 && fraction <= 1)) {
            return base::fail(badValue(m_corrupt, base::ui("0에서 1 사이의 수")));
        }
        plan.corruptFraction = fraction;
    }
    // Options that were not given keep FaultPlan's defaults, under which no fault is on.
    return plan;
}

} // namespace velix::emulator
