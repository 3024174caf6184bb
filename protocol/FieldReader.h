// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/ParamKind.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace velix::protocol {

enum class FieldProblem { Empty, NotNumber, OutOfRange };

struct FieldValue
{
    int value = 0;
    std::optional<FieldProblem> problem;

    bool ok() const { return !problem; }
};

// Reads a field's decimal text for a parameter of this kind: blanks around it, an optional
// sign and an optional fraction are allowed; the number is rounded to the nearest whole
// number, halves to even, and must then lie in range (the parameter's, which a command's row
// may narrow from its kind's).
FieldValue readField(QStringView text, Range range);

// What a field with this range holds, e.g. "0부터 255까지의 수": its description for screen
// readers.
QString fieldRangeText(Range range);

// The sentence about a refused field, naming its heading and range.
QString fieldProblemMessage(const QString& heading, Range range, FieldProblem problem);

} // namespace velix::protocol
