// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace velix::protocol {

// A quoted text of a script line, as read from its opening quote: the text it stands for
// and where the line goes on after the closing quote, or why it is not a text.
struct QuotedText
{
    QString text;
    qsizetype end = 0; // index just past the closing quote
    QString problem;   // empty when the text was read
};

// Reads the quoted text that starts at `from` (a double quote) in line. The escapes are \",
// \\, \r, \n, \t and \xHH, the character with that code.
QuotedText readQuoted(QStringView line, qsizetype from);

// Text in quotes, written so that readQuoted gives it back: quote and backslash escaped, the
// line breaks and tabs as \r \n \t, other control characters as \xhh, everything else as is.
// The traffic monitor shows texts for the module in the same form.
QString quoted(QStringView text);

// A file name as printed for a user, as ls prints one: as it is, or, when it holds a control
// character (a line break would forge a line, an ESC would drive the terminal), a quote or a
// backslash, quoted as above ("a\nb", "a\x1bb"), so that no name can pass for another text.
QString shownName(QStringView name);

} // namespace velix::protocol
