// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace velix::protocol {

// A quoted text of a script line, as read from its opening quote: the text it stands for
// and where the line goes on after the closing quote.
struct QuotedText
{
    QString text;
    qsizetype end = 0; // index just past the closing quote
};

// Reads the quoted text that starts at `from` (a double quote) in line, or says why it is not
// a text. The escapes are \", \\, \r, \n, \t and \xHH, the character with that code.
base::Result<QuotedText> readQuoted(QStringView line, qsizetype from);

// Text in quotes, written so that readQuoted gives it back: quote and backslash escaped, the
// line breaks and tabs as \r \n \t, other control characters as \xhh, everything else as is.
// The traffic monitor shows texts for the module in the same form.
QString quoted(QStringView text);

// A file name as printed for a user, as ls prints one: as it is, or, when it holds a control
// character (a line break would forge a line, an ESC would drive the terminal), a quote or a
// backslash, quoted as above ("a\nb", "a\x1bb"), so that no name can pass for another text.
QString shownName(QStringView name);

} // namespace velix::protocol
