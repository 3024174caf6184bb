// SPDX-License-Identifier: MIT
#include "panels/ScriptHighlighter.h"

#include "protocol/CommandTable.h"

#include <QRegularExpression>

namespace velix::panels {

namespace {

// The words a line of the language may start with besides the table's two letters.
bool isKeyword(const QString& word)
{
    // The list is compared with the word lowered, so "WAIT", "Wait" and "wait" all count as
    // keywords.
    static const QStringList keywords = {QStringLiteral("text"),      QStringLiteral("hex"),
                                         QStringLiteral("backspace"), QStringLiteral("wait"),
                                         QStringLiteral("download"),  QStringLiteral("load")};
    return keywords.contains(word.toLower());
}

// A two-letter word is upper-cased before the table lookup, so "li" and "Li" match the same row as
// "LI". A word of any other length is a command only if it is a keyword.
bool isCommand(const QString& word)
{
    if (isKeyword(word))
        return true;
    const QString letters = word.toUpper();
    return letters.size() == 2 &&
           protocol::findCommand(letters[0].toLatin1(), letters[1].toLatin1()) != nullptr;
}

} // namespace

ScriptHighlighter::ScriptHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
    m_command.setForeground(QColor(0x1F, 0x4E, 0xA8));
    m_command.setFontWeight(QFont::Bold);
    m_unknown.setForeground(QColor(0xB0, 0x20, 0x20));
    m_unknown.setFontUnderline(true);
    m_number.setForeground(QColor(0x8A, 0x4B, 0x00));
    m_text.setForeground(QColor(0x1B, 0x7A, 0x2E));
    m_comment.setForeground(QColor(0x70, 0x70, 0x70));
    m_comment.setFontItalic(true);
}

// The result holds one part for each character of the line, and spaces stay Plain. Only the first
// token is judged as a command or unknown; later words are numbers or plain. For example, `LI 10
// "a#b" # note` gives Command for "LI", Number for "10", Text for the quoted part (its "#"
// included), and Comment from the second "#" to the end.
std::vector<ScriptHighlighter::Part> ScriptHighlighter::partsOf(const QString& line)
{
    std::vector<Part> parts(size_t(line.size()), Part::Plain);
    // The pattern allows only an optional sign and decimal digits, so "0x10" or "1.5" stays Plain.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    qsizetype at = 0;
    bool first = true;
    while (at < line.size()) {
        const QChar c = line[at];
        if (c.isSpace()) {
            ++at;
            continue;
        }
        // A quoted text is consumed whole below, so a "#" inside quotes never reaches this test.
        if (c == u'#') {
            std::fill(parts.begin() + at, parts.end(), Part::Comment);
            break;
        }
        qsizetype end = at + 1;
        Part part = Part::Plain;
        if (c == u'"') {
            // To the closing quote; a backslash keeps the character after it in the text.
            while (end < line.size() && line[end] != u'"')
                end += line[end] == u'\\' ? 2 : 1;
            // A backslash as the last character, or a quote that never closes, can push end past
            // the line. For `"ab\` (size 4), end jumps from 3 to 5, and the clamp gives
            // min(6,4)=4, so the text runs to the end of the line.
            end = std::min(end + 1, line.size());
            part = Part::Text;
        } else {
            // A word also stops at a quote or "#", so `LI"x"` splits into the word "LI" and a
            // text.
            while (end < line.size() && !line[end].isSpace() && line[end] != u'#' &&
                   line[end] != u'"')
                ++end;
            const QString word = line.mid(at, end - at);
            // `first` is cleared after any token, even a quoted text, so a line that opens with a
            // text has no command word.
            if (first)
                part = isCommand(word) ? Part::Command : Part::Unknown;
            else if (number.match(word).hasMatch())
                part = Part::Number;
        }
        std::fill(parts.begin() + at, parts.begin() + end, part);
        first = false;
        at = end;
    }
    return parts;
}

// Runs of equal parts are gathered, and each run gets one setFormat call. The index reaches
// parts.size() so the last run is applied too. For [Command, Command, Plain, Number], the runs are
// (0,2) Command, (2,1) skipped and (3,1) Number. An empty line runs no iteration.
void ScriptHighlighter::highlightBlock(const QString& text)
{
    const std::vector<Part> parts = partsOf(text);
    qsizetype start = 0;
    for (qsizetype i = 1; i <= qsizetype(parts.size()); ++i) {
        if (i < qsizetype(parts.size()) && parts[size_t(i)] == parts[size_t(start)])
            continue;
        const QTextCharFormat* format = nullptr;
        switch (parts[size_t(start)]) {
        case Part::Plain:
            break;
        case Part::Command:
            format = &m_command;
            break;
        case Part::Unknown:
            format = &m_unknown;
            break;
        case Part::Number:
            format = &m_number;
            break;
        case Part::Text:
            format = &m_text;
            break;
        case Part::Comment:
            format = &m_comment;
            break;
        }
        if (format)
            setFormat(int(start), int(i - start), *format);
        start = i;
    }
}

} // namespace velix::panels
