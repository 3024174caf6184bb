// SPDX-License-Identifier: MIT
#include "protocol/FieldReader.h"

#include "base/UiText.h"

#include <QRegularExpression>
#include <algorithm>

namespace velix::protocol {

namespace {

// Rounds the magnitude "whole.fraction" (ASCII digits) halves to even, exactly, without
// going through a binary float. Returns nullopt when it cannot fit any parameter.
std::optional<long long> roundMagnitude(QStringView whole, QStringView fraction)
{
    // Leading zeros are stripped but one digit is kept, so "000" stays "0" and "0012" counts as
    // two digits.
    while (whole.size() > 1 && whole.front() == u'0')
        whole = whole.mid(1);
    // Twelve digits fit a long long yet exceed any int, so a longer magnitude can only be out of
    // range anyway.
    if (whole.size() > 12)
        return std::nullopt;
    long long n = whole.isEmpty() ? 0 : whole.toLongLong();
    if (fraction.isEmpty())
        return n;
    // Only the first fractional digit and whether every later digit is zero decide the rounding.
    const int first = fraction.front().unicode() - u'0';
    const bool restIsZero =
        std::all_of(fraction.begin() + 1, fraction.end(), [](QChar c) { return c == u'0'; });
    // 2.5 gives 2, 3.5 gives 4, 2.51 gives 3 and 2.49 gives 2. The sign is applied afterwards, so
    // -2.5 gives -2.
    if (first > 5 || (first == 5 && !restIsZero) || (first == 5 && n % 2 == 1))
        ++n;
    return n;
}

} // namespace

FieldValue readField(QStringView text, Range range)
{
    // Whole digits and fraction digits are both optional in the pattern, so "5.", ".5" and "+5"
    // all match.
    static const QRegularExpression number(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {0, FieldProblem::Empty};
    const QRegularExpressionMatch m = number.match(trimmed.toString());
    // A match with no digit at all, such as ".", "-" or "+.", is not a number.
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return {0, FieldProblem::NotNumber};
    const std::optional<long long> magnitude = roundMagnitude(m.capturedView(2), m.capturedView(3));
    // Only a magnitude of more than 12 digits fails here, and it is reported as out of range.
    if (!magnitude)
        return {0, FieldProblem::OutOfRange};
    const long long value = m.capturedView(1) == u"-" ? -*magnitude : *magnitude;
    // The range is checked after rounding: in 0 to 255, "255.4" gives 255 but "255.5" rounds to
    // 256 and is refused.
    if (value < range.lo || value > range.hi)
        return {0, FieldProblem::OutOfRange};
    // The range check above keeps the value within int bounds for this cast.
    return {int(value), std::nullopt};
}

QString fieldRangeText(Range range)
{
    return base::ui("%1부터 %2까지의 수").arg(range.lo).arg(range.hi);
}

QString fieldProblemMessage(const QString& heading, Range range, FieldProblem problem)
{
    QString what;
    switch (problem) {
    case FieldProblem::Empty:
        what = base::ui("'%1' 칸이 비어 있습니다.");
        break;
    case FieldProblem::NotNumber:
        what = base::ui("'%1' 칸의 값이 수가 아닙니다.");
        break;
    case FieldProblem::OutOfRange:
        what = base::ui("'%1' 칸의 값이 범위를 벗어났습니다.");
        break;
    }
    // The first sentence names the heading and the second the range, which is the same for every
    // problem.
    return what.arg(heading) +
           base::ui(" %1부터 %2까지의 수를 넣으십시오.").arg(range.lo).arg(range.hi);
}

} // namespace velix::protocol
