// SPDX-License-Identifier: MIT
#include "protocol/ScriptText.h"

#include "base/UiText.h"

#include <algorithm>

namespace velix::protocol {

namespace {

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    // -1 marks a character that is not hex, which the \x escape then refuses.
    return -1;
}

// The character an escape stands for, and how many characters after the backslash it took.
std::optional<std::pair<QChar, int>> escape(QStringView line, qsizetype at)
{
    if (at >= line.size())
        return std::nullopt;
    switch (line[at].unicode()) {
    case u'"':
        return std::pair{QChar(u'"'), 1};
    case u'\\':
        return std::pair{QChar(u'\\'), 1};
    case u'r':
        return std::pair{QChar(u'\r'), 1};
    case u'n':
        return std::pair{QChar(u'\n'), 1};
    case u't':
        return std::pair{QChar(u'\t'), 1};
    case u'x': {
        // Both digits must be present: "\x4" at the end of a line or "\x4g" fails, while "\x41"
        // gives the character U+0041 and uses three characters.
        const int high = at + 1 < line.size() ? hexDigit(line[at + 1]) : -1;
        const int low = at + 2 < line.size() ? hexDigit(line[at + 2]) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        return std::pair{QChar(char16_t(high * 16 + low)), 3};
    }
    default:
        return std::nullopt;
    }
}

// C0, DEL and C1: a terminal acts on them (C1 U+009B starts a sequence as ESC [ does), and a
// label breaks its line at some.
bool isControl(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
}

} // namespace

base::Result<QuotedText> readQuoted(QStringView line, qsizetype from)
{
    QuotedText result;
    // The text must begin exactly at `from`, so callers skip any blanks first.
    if (from >= line.size() || line[from] != u'"')
        return base::fail(base::ui("따옴표로 묶은 글이 있어야 합니다"));
    for (qsizetype i = from + 1; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"') {
            // end points just past the closing quote: for "ab" read from index 0, end is 4.
            result.end = i + 1;
            return result;
        }
        if (c != u'\\') {
            result.text += c;
            continue;
        }
        const auto escaped = escape(line, i + 1);
        if (!escaped)
            return base::fail(base::ui("알 수 없는 이스케이프입니다: %1")
                                  .arg(line.mid(i, std::min<qsizetype>(4, line.size() - i))));
        result.text += escaped->first;
        // The loop's ++i then steps past the last character that the escape used.
        i += escaped->second;
    }
    // Reaching the line's end without a closing quote fails, so a text can never run on into the
    // next line.
    return base::fail(base::ui("닫는 따옴표가 없습니다"));
}

QString quoted(QStringView text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (isControl(c))
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    return out + u'"';
}

QString shownName(QStringView name)
{
    // Only control characters, quotes and backslashes make a name need quoting; blanks and
    // non-ASCII letters leave it plain.
    const bool plain = std::none_of(
        name.begin(), name.end(), [](QChar c) { return isControl(c) || c == u'"' || c == u'\\'; });
    return plain ? name.toString() : quoted(name);
}

} // namespace velix::protocol
