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
// number, halves to even, and must then lie in the kind's range.
FieldValue readField(QStringView text, ParamKind kind);

// What a field of this kind holds, e.g. "0부터 255까지의 수": its description for screen
// readers.
QString fieldRangeText(ParamKind kind);

// The sentence about a refused field, naming its heading and range.
QString fieldProblemMessage(const QString& heading, ParamKind kind, FieldProblem problem);

} // namespace velix::protocol
