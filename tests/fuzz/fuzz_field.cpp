// SPDX-License-Identifier: MIT
// Field reading on random text, for every kind of parameter, against a plain reader written
// apart from it: walk the characters once, no regular expression. The input's first byte
// chooses how the rest becomes text: odd as UTF-16 (two bytes a unit, low first, lone
// surrogates and all), even as UTF-8.
#include "FuzzCheck.h"
#include "protocol/FieldReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using velix::protocol::FieldProblem;
using velix::protocol::FieldValue;
using velix::protocol::ParamKind;

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads "[sign][digits][.digits]" with at least one digit; a magnitude above a million is
// out of every range whatever its fraction, so it is cut off there.
FieldValue oracle(QStringView text, ParamKind kind)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text[from].isSpace())
        ++from;
    while (to > from && text[to - 1].isSpace())
        --to;
    if (from == to)
        return {0, FieldProblem::Empty};
    bool negative = false;
    if (text[from] == u'+' || text[from] == u'-')
        negative = text[from++] == u'-';
    long long whole = 0;
    int digits = 0;
    for (; from < to && isDigit(text[from]); ++from, ++digits)
        whole = std::min(whole * 10 + (text[from].unicode() - u'0'), 10'000'000LL);
    // The fraction against one half: above, exactly, or below.
    int half = -1;
    if (from < to && text[from] == u'.') {
        ++from;
        for (qsizetype i = 0; from < to && isDigit(text[from]); ++from, ++i, ++digits) {
            const int d = text[from].unicode() - u'0';
            if (i == 0)
                half = d > 5 ? 1 : d == 5 ? 0 : -1;
            else if (half == 0 && d != 0)
                half = 1;
        }
    }
    if (from != to || digits == 0)
        return {0, FieldProblem::NotNumber};
    if (half > 0 || (half == 0 && whole % 2 == 1))
        ++whole;
    const long long value = negative ? -whole : whole;
    const auto range = velix::protocol::rangeOf(kind);
    if (value < range.lo || value > range.hi)
        return {0, FieldProblem::OutOfRange};
    return {int(value), std::nullopt};
}

QString textOf(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    if (size == 0 || data[0] % 2 == 0)
        return QString::fromUtf8(bytes + (size ? 1 : 0), qsizetype(size ? size - 1 : 0));
    QString text;
    for (size_t i = 1; i + 1 < size; i += 2)
        text += QChar(char16_t(data[i] | data[i + 1] << 8));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = textOf(data, size);
    for (const ParamKind kind : {ParamKind::Byte, ParamKind::Word, ParamKind::Flag,
                                 ParamKind::Brightness, ParamKind::SignedSpacing}) {
        const FieldValue got = velix::protocol::readField(text, velix::protocol::rangeOf(kind));
        const FieldValue want = oracle(text, kind);
        if (got.problem != want.problem || got.value != want.value) {
            std::fprintf(stderr, "text \"%s\" kind %d: read %d/%d, expected %d/%d\n",
                         qUtf8Printable(text), int(kind), got.value,
                         got.problem ? int(*got.problem) : -1, want.value,
                         want.problem ? int(*want.problem) : -1);
            check(false, "field reading differs from the plain reader");
        }
        if (!got.problem)
            check(got.value >= velix::protocol::rangeOf(kind).lo &&
                      got.value <= velix::protocol::rangeOf(kind).hi,
                  "a value outside its range was accepted");
    }
    return 0;
}
