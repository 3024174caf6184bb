// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>

class QCompleter;

namespace velix::panels {

// The screen editor's text: a plain-text editor with the lines' numbers in a margin on its
// left. The line that does not read is marked in the margin, with its message as the
// margin's tooltip there; the line a run is sending is shaded. The word that starts a line is
// completed from the command table, each command shown with its parameters and their ranges.
class ScriptEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit ScriptEdit(QWidget* parent = nullptr);

    // Marks `line` (from 1) with `message`; 0 takes the mark away.
    void setErrorMark(int line, const QString& message);
    int errorLine() const { return m_errorLine; }
    // The margin's tooltip at `line`: the message on the marked line, nothing elsewhere.
    QString marginTip(int line) const;
    // Shades the line under way in a run; 0 for none.
    void setRunningLine(int line);
    // The line of the text cursor, from 1.
    int cursorLine() const { return textCursor().blockNumber() + 1; }

    int marginWidth() const;
    // The line (from 1) at a height in the margin, 0 below the last.
    int lineAt(int y) const;
    void paintMargin(QPaintEvent* event);
    QCompleter* completer() const { return m_completer; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showSelections();
    // The part of the line's first word before the cursor, while the cursor is in it.
    QString wordBeingTyped() const;
    void complete(const QString& word);

    QWidget* m_margin;
    QCompleter* m_completer;
    int m_errorLine = 0;
    QString m_errorMessage;
    int m_runningLine = 0;
};

} // namespace velix::panels
