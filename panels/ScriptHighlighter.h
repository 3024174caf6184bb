// SPDX-License-Identifier: MIT
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace velix::panels {

// Colours a script as it is typed: the word that starts a line (a command of the table or a
// keyword of the language), numbers, quoted texts and comments. A "#" inside a text is text.
class ScriptHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit ScriptHighlighter(QTextDocument* document);

    // What each part of a line is, by position: for the highlighting and its tests.
    enum class Part { Plain, Command, Unknown, Number, Text, Comment };
    static std::vector<Part> partsOf(const QString& line);

protected:
    void highlightBlock(const QString& text) override;

private:
    QTextCharFormat m_command, m_unknown, m_number, m_text, m_comment;
};

} // namespace velix::panels
