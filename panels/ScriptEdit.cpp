// SPDX-License-Identifier: MIT
#include "panels/ScriptEdit.h"

#include "base/UiText.h"
#include "panels/CommandHints.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>

namespace velix::panels {

namespace {

constexpr QRgb kErrorColour = qRgb(0xD0, 0x30, 0x30);
// Background of the marked line, in both the text and the margin.
constexpr QRgb kErrorLineColour = qRgb(0xFB, 0xE3, 0xE3);
constexpr QRgb kRunningLineColour = qRgb(0xE0, 0xEC, 0xFA);

// The margin paints through its editor, which knows where each line stands, and shows the
// mark's message as its tooltip.
class Margin : public QWidget
{
public:
    // A child of the editor, placed over the left viewport margin by resizeEvent.
    explicit Margin(ScriptEdit* edit) : QWidget(edit), m_edit(edit)
    {
        setObjectName(QStringLiteral("scriptMargin"));
    }
    QSize sizeHint() const override { return {m_edit->marginWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { m_edit->paintMargin(event); }
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            // lineAt gives 0 where there is no line, and marginTip gives text only on the marked
            // line, so elsewhere any tooltip is hidden. The event is taken either way.
            const QString tip = m_edit->marginTip(m_edit->lineAt(help->pos().y()));
            if (tip.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), tip, this);
            return true;
        }
        return QWidget::event(event);
    }

private:
    ScriptEdit* m_edit;
};

} // namespace

ScriptEdit::ScriptEdit(QWidget* parent)
    : QPlainTextEdit(parent), m_margin(new Margin(this)), m_completer(new QCompleter(this))
{
    setObjectName(QStringLiteral("txtScript"));
    setAccessibleName(base::ui("스크립트"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed(QStringLiteral("monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    setFont(fixed);
    // The margin widens when the line count gains a digit, so the viewport margin follows the
    // block count.
    connect(this, &QPlainTextEdit::blockCountChanged, this,
            [this] { setViewportMargins(marginWidth(), 0, 0, 0); });
    // When the text scrolls, the margin is scrolled by the same dy. Otherwise only the strip the
    // text repainted is repainted in the margin.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0)
            m_margin->scroll(0, dy);
        else
            m_margin->update(0, rect.y(), m_margin->width(), rect.height());
    });
    setViewportMargins(marginWidth(), 0, 0, 0);

    // The popup lists the hints; typing matches, and completion writes, the word alone.
    auto* model = new QStandardItemModel(m_completer);
    for (const CommandHint& hint : commandHints()) {
        auto* item = new QStandardItem(hint.hint);
        item->setData(hint.word, Qt::UserRole);
        model->appendRow(item);
    }
    m_completer->setModel(model);
    // Matching uses the word stored in UserRole, not the shown hint, so typing "pr" finds the hint
    // whose word starts with "pr".
    m_completer->setCompletionRole(Qt::UserRole);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setWidget(this);
    m_completer->popup()->setObjectName(QStringLiteral("scriptCompletion"));
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) { complete(index.data(Qt::UserRole).toString()); });
}

QString ScriptEdit::wordBeingTyped() const
{
    // Only the first word on a line counts, and only while the cursor ends it on a letter. "
    // pri|" gives "pri", "print x|" gives nothing because of the space, and "pr1|" gives nothing.
    // before.back() is safe because a non-empty trimmed text implies non-empty before.
    const QTextCursor cursor = textCursor();
    const QString before = cursor.block().text().left(cursor.positionInBlock());
    const QString start = before.trimmed();
    if (start.isEmpty() || start.contains(u' ') || start.contains(u'\t') ||
        !before.back().isLetter())
        return {};
    return start;
}

void ScriptEdit::complete(const QString& word)
{
    QTextCursor cursor = textCursor();
    // Selects as many characters left of the cursor as the prefix has, then replaces them with the
    // whole word and a space.
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor,
                        int(m_completer->completionPrefix().size()));
    cursor.insertText(word + u' ');
    setTextCursor(cursor);
}

void ScriptEdit::keyPressEvent(QKeyEvent* event)
{
    // While the popup is open, the keys that choose or dismiss are its own.
    if (m_completer->popup()->isVisible()) {
        switch (event->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
        case Qt::Key_Tab:
        case Qt::Key_Escape:
        case Qt::Key_Backtab:
            // Ignored, these keys neither insert nor move in the editor, and the choice is left to
            // the popup.
            event->ignore();
            return;
        default:
            break;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
    // Keys without text, such as arrows and modifiers, close the popup. Backspace is the
    // exception: it reopens the popup for the shortened word.
    const QString word =
        event->text().isEmpty() && event->key() != Qt::Key_Backspace ? QString() : wordBeingTyped();
    if (word.isEmpty()) {
        m_completer->popup()->hide();
        return;
    }
    m_completer->setCompletionPrefix(word);
    if (m_completer->completionCount() == 0) {
        m_completer->popup()->hide();
        return;
    }
    // The popup opens under the cursor, as wide as its widest hint plus a scroll bar.
    QRect place = cursorRect();
    place.setWidth(m_completer->popup()->sizeHintForColumn(0) +
                   m_completer->popup()->verticalScrollBar()->sizeHint().width());
    m_completer->complete(place);
}

int ScriptEdit::marginWidth() const
{
    // Counts the digits of the line count: 1234 lines give 4. Two more digit widths and 6 pixels
    // are added, so 4 digits take six digit widths plus 6.
    int digits = 1;
    for (int count = std::max(1, blockCount()); count >= 10; count /= 10)
        ++digits;
    // Room for the numbers and, before them, the mark.
    return fontMetrics().horizontalAdvance(u'9') * (digits + 2) + 6;
}

void ScriptEdit::setErrorMark(int line, const QString& message)
{
    if (line == m_errorLine && message == m_errorMessage)
        return;
    // A line of 0 or less removes the mark and drops the message. shade ignores such a line.
    m_errorLine = line;
    m_errorMessage = line > 0 ? message : QString();
    showSelections();
    m_margin->update();
}

QString ScriptEdit::marginTip(int line) const
{
    return line > 0 && line == m_errorLine ? m_errorMessage : QString();
}

void ScriptEdit::setRunningLine(int line)
{
    // Unlike setErrorMark this always repaints. A line below 1 removes the shade.
    m_runningLine = line;
    showSelections();
}

// The marked and running lines shaded across the text, under the user's own selection.
void ScriptEdit::showSelections()
{
    QList<QTextEdit::ExtraSelection> selections;
    const auto shade = [&](int line, QRgb colour) {
        const QTextBlock block = document()->findBlockByNumber(line - 1);
        if (line < 1 || !block.isValid())
            return;
        QTextEdit::ExtraSelection selection;
        selection.format.setBackground(QColor(colour));
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        selection.cursor = QTextCursor(block);
        selections << selection;
    };
    shade(m_errorLine, kErrorLineColour);
    shade(m_runningLine, kRunningLineColour);
    setExtraSelections(selections);
}

int ScriptEdit::lineAt(int y) const
{
    // Walks down from the first visible block. Returns the 1-based line whose box holds y, or 0
    // once a block starts below y or the blocks run out.
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        if (box.top() > y)
            break;
        if (y < box.bottom())
            return block.blockNumber() + 1;
    }
    return 0;
}

void ScriptEdit::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    // The margin covers the left strip of the contents rect, at its full height, matching the
    // viewport margin.
    m_margin->setGeometry(area.left(), area.top(), marginWidth(), area.height());
}

void ScriptEdit::paintMargin(QPaintEvent* event)
{
    QPainter painter(m_margin);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    const int digitWidth = fontMetrics().horizontalAdvance(u'9');
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        // Only blocks that start above the bottom of the exposed area are drawn.
        if (box.top() > event->rect().bottom())
            break;
        const int line = block.blockNumber() + 1;
        // The row stops 4 pixels short of the margin's edge, so the numbers do not touch the text.
        const QRect row(0, int(box.top()), m_margin->width() - 4, int(box.height()));
        if (line == m_errorLine) {
            // The marked line is shaded across the whole margin, and "!" goes in the first digit
            // slot, left of the number.
            painter.fillRect(QRect(0, row.top(), m_margin->width(), row.height()),
                             QColor(kErrorLineColour));
            painter.setPen(QColor(kErrorColour));
            painter.drawText(QRect(2, row.top(), digitWidth, row.height()), Qt::AlignCenter,
                             QStringLiteral("!"));
        } else {
            painter.setPen(palette().color(QPalette::PlaceholderText));
        }
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, QString::number(line));
    }
}

} // namespace velix::panels
