// SPDX-License-Identifier: MIT
// The screen editor's window: its parts, the redraw as the script changes, the dots the mouse
// names and the send. Its files are in ScreenEditorFiles.cpp.
#include "app/ScreenEditor.h"

#include "app/InputBlocker.h"
#include "app/ScriptRunner.h"
#include "base/UiText.h"
#include "panels/ScreenView.h"
#include "panels/ScriptEdit.h"
#include "panels/ScriptHighlighter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace velix::app {

// The highlighter takes the edit's document as its parent, so nothing here keeps a pointer to it
// or deletes it.
ScreenEditor::ScreenEditor(ScriptRunner& runner, QWidget* parent)
    : QWidget(parent, Qt::Window), m_runner(runner), m_edit(new panels::ScriptEdit(this)),
      m_view(new panels::ScreenView(this)), m_redrawTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmScreenEditor"));
    new panels::ScriptHighlighter(m_edit->document());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildButtons());
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(m_edit);
    split->addWidget(buildScreen());
    // The script side takes whatever width a resize adds, while the screen side keeps its own
    // size.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    layout->addWidget(split, 1);

    // Drawn a moment after the last keystroke, in a worker: typing never waits for the model.
    m_redrawTimer->setSingleShot(true);
    // With a delay of 0 the timer fires once control returns to the event loop. Every textChanged
    // in a paste restarts it first, so the paste is drawn once.
    m_redrawTimer->setInterval(kRedrawDelayMs);
    connect(m_redrawTimer, &QTimer::timeout, this, &ScreenEditor::redraw);
    connect(m_edit, &QPlainTextEdit::textChanged, this, &ScreenEditor::redrawSoon);
    // Only a move to another line redraws, because the line number is all the drawing takes from
    // the cursor. A move within the same line changes nothing on the screen.
    connect(m_edit, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (m_edit->cursorLine() != m_markedLine)
            redrawSoon();
    });
    // This drives the "[*]" that setPath puts in the title, so the title shows an unsaved change.
    connect(m_edit->document(), &QTextDocument::modificationChanged, this,
            &QWidget::setWindowModified);
    connect(&m_previews, &applogic::PreviewQueue::drawn, this,
            [this](const applogic::ScriptPreview& preview) { onDrawn(preview); });
    connect(m_view, &panels::ScreenView::hovered, this, &ScreenEditor::onDot);
    connect(m_view, &panels::ScreenView::clicked, this, [this](QPoint dot) { insertDots(dot); });
    connect(m_view, &panels::ScreenView::dragged, this,
            [this](QPoint from, QPoint to) { insertDots(from, to); });
    // The runner is shared with the panel. Its lines reach this editor's gauge only while
    // m_sending is set, so a script run from the status bar leaves the editor alone.
    connect(&m_runner, &ScriptRunner::lineStarted, this, [this](int line, int done, int count) {
        if (!m_sending)
            return;
        m_edit->setRunningLine(line);
        m_progress->setRange(0, count);
        m_progress->setValue(done);
    });
    // This is the only place the send controls go back after a run, whether the run was done,
    // stopped or failed.
    connect(&m_runner, &ScriptRunner::finished, this, [this] {
        if (m_sending)
            showSending(false);
    });
    // An empty path only sets the untitled title. It leaves m_folder and the settings as they are.
    setPath(QString());
    showSending(false);
    resize(1100, 600);
}

ScreenEditor::~ScreenEditor() = default;

QWidget* ScreenEditor::buildButtons()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each button and its shortcut call the same action. The shortcut belongs to the whole window,
    // so it works while the focus is in the script. An empty key sequence gives no shortcut and no
    // tooltip.
    const auto button = [&](const char* name, const QString& caption, const QKeySequence& keys,
                            const std::function<void()>& action) {
        auto* b = new QPushButton(caption, row);
        b->setObjectName(QLatin1String(name));
        layout->addWidget(b);
        connect(b, &QPushButton::clicked, this, action);
        if (!keys.isEmpty()) {
            b->setToolTip(keys.toString(QKeySequence::NativeText));
            connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
        }
        return b;
    };
    button("cmdEditorOpen", base::ui("열기..."), QKeySequence::Open, [this] { open(); });
    button("cmdEditorSave", base::ui("저장"), QKeySequence::Save, [this] { save(); });
    button("cmdEditorSaveAs", base::ui("다른 이름으로 저장..."), QKeySequence::SaveAs,
           [this] { saveAs(); });
    button("cmdEditorPng", base::ui("PNG로 내보내기..."), {}, [this] { exportPng(); });
    layout->addStretch(1);
    m_progress = new QProgressBar(row);
    m_progress->setObjectName(QStringLiteral("gagEditorSend"));
    m_progress->setAccessibleName(base::ui("스크립트 진행"));
    m_progress->setFormat(QStringLiteral("%v/%m"));
    m_progress->setMaximumWidth(140);
    layout->addWidget(m_progress);
    m_send = button("cmdEditorSend", base::ui("보내기"), QKeySequence(Qt::CTRL | Qt::Key_Return),
                    [this] { send(); });
    // Stop only asks the runner to end. The controls change back later, when the runner's finished
    // signal arrives.
    m_stop = button("cmdEditorStop", base::ui("멈춤"), {}, [this] { m_runner.stop(); });
    return row;
}

QWidget* ScreenEditor::buildScreen()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_dot = new QLabel(column);
    m_dot->setObjectName(QStringLiteral("lblEditorDot"));
    layout->addWidget(m_dot);
    m_message = new QLabel(column);
    m_message->setObjectName(QStringLiteral("lblEditorMessage"));
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_message);
    layout->addStretch(1);
    // Puts the hint text in the label before the mouse has hovered over any dot.
    onDot(std::nullopt);
    return column;
}

void ScreenEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Draws on show only when the queue reports nothing shown and nothing pending, and no redraw
    // is already timed.
    if (m_previews.shown() == 0 && m_previews.idle() && !m_redrawTimer->isActive())
        redraw();
}

bool ScreenEditor::isDrawn() const
{
    return !m_redrawTimer->isActive() && m_previews.idle();
}

void ScreenEditor::redrawSoon()
{
    // start() restarts a single-shot timer that is already running, so the redraw follows the last
    // event of a burst.
    m_redrawTimer->start();
}

void ScreenEditor::redraw()
{
    // Stopping the timer means a direct call from openFile, takeOver or writeTo drops a timed
    // redraw that would only repeat this one.
    m_redrawTimer->stop();
    // Records the line that was sent, so the cursor handler compares against what was last drawn.
    m_markedLine = m_edit->cursorLine();
    m_previews.request({m_edit->toPlainText(), folder(), shownName(), m_markedLine});
}

void ScreenEditor::onDrawn(const applogic::ScriptPreview& preview)
{
    m_view->setScreen(preview.screen, preview.marks);
    m_edit->setErrorMark(preview.errorLine, preview.error);
    // An empty error clears whatever the editor said before.
    say(preview.error);
}

void ScreenEditor::onDot(std::optional<QPoint> dot)
{
    m_dot->setText(dot ? base::ui("X %1, Y %2").arg(dot->x()).arg(dot->y())
                       : base::ui("화면을 누르면 점의 X Y를, 끌면 X1 Y1 X2 Y2를 씁니다."));
}

QString ScreenEditor::message() const
{
    return m_message->text();
}

void ScreenEditor::say(const QString& text)
{
    m_message->setText(text);
}

// Written where the cursor stands, a blank before it when it would join a word, so that
// "LI" then a drag reads "LI 10 20 30 40".
void ScreenEditor::insertDots(QPoint from, std::optional<QPoint> to)
{
    // For example, from (10,20) with to (30,40) gives "10 20 30 40".
    QString words = QStringLiteral("%1 %2").arg(from.x()).arg(from.y());
    if (to)
        words += QStringLiteral(" %1 %2").arg(to->x()).arg(to->y());
    QTextCursor cursor = m_edit->textCursor();
    // Any selection is replaced by the dots.
    cursor.removeSelectedText();
    const QString line = cursor.block().text();
    const int at = cursor.positionInBlock();
    // In a line "LI" with the cursor at 2, the character before is 'I', so a blank is put in
    // front. A following character that is not a space gets a blank after the dots as well.
    if (at > 0 && !line[at - 1].isSpace())
        words.prepend(u' ');
    if (at < line.size() && !line[at].isSpace())
        words.append(u' ');
    cursor.insertText(words);
    // Puts the visible cursor after the inserted text and gives the keyboard back to the script
    // after a click on the screen.
    m_edit->setTextCursor(cursor);
    m_edit->setFocus();
}

void ScreenEditor::send()
{
    if (m_sending)
        return;
    // The runner refuses when it is busy, when the port is closed or when the script has an error.
    // It says so in the status bar, and the same message is shown here.
    const base::Result<void> started =
        m_runner.runText(m_edit->toPlainText(), shownName(), folder());
    if (!started) {
        say(started.error());
        return;
    }
    say(QString());
    showSending(true);
}

void ScreenEditor::showSending(bool sending)
{
    // m_sending gates the runner's lineStarted and finished handlers in the constructor.
    m_sending = sending;
    m_send->setVisible(!sending);
    m_progress->setVisible(sending);
    m_stop->setVisible(sending);
    if (!sending)
        m_edit->setRunningLine(0);
}

} // namespace velix::app
