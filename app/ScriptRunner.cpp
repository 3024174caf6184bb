// SPDX-License-Identifier: MIT
#include "app/ScriptRunner.h"

#include "app/InputBlocker.h"
#include "app/OneLineLabel.h"
#include "app/StatusBar.h"
#include "base/UiText.h"
#include "bitmap/ScriptFiles.h"
#include "bitmap/ScriptReader.h"
#include "link/SerialLink.h"
#include "protocol/Script.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

namespace velix::app {

using bitmap::ScriptRun;
using protocol::ScriptItem;

ScriptRunner::ScriptRunner(link::SerialLink& link, StatusBar& status, QWidget* parent)
    : QWidget(parent), m_link(link), m_status(status),
      m_runButton(new QPushButton(base::ui("스크립트 실행..."), this)),
      m_line(new OneLineLabel(this)), m_progress(new QProgressBar(this)),
      m_stopButton(new QPushButton(base::ui("멈춤"), this))
{
    setObjectName(QStringLiteral("scriptRunner"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_runButton->setObjectName(QStringLiteral("cmdScriptRun"));
    m_runButton->setToolTip(base::ui("명령 스크립트(.velix)를 골라 모듈에 보냅니다"));
    layout->addWidget(m_runButton);
    m_line->setObjectName(QStringLiteral("lblScriptLine"));
    m_line->setMinimumWidth(160);
    layout->addWidget(m_line, 1);
    m_progress->setObjectName(QStringLiteral("gagScript"));
    m_progress->setAccessibleName(base::ui("스크립트 진행"));
    m_progress->setFormat(QStringLiteral("%v/%m"));
    m_progress->setMaximumWidth(120);
    layout->addWidget(m_progress);
    m_stopButton->setObjectName(QStringLiteral("cmdScriptStop"));
    // The stop sends nothing itself: it stays usable while the script holds the input.
    InputBlocker::markSendFree(m_stopButton);
    layout->addWidget(m_stopButton);
    connect(m_runButton, &QPushButton::clicked, this, &ScriptRunner::chooseAndRun);
    connect(m_stopButton, &QPushButton::clicked, this, &ScriptRunner::stop);
    // The dialog opens in m_folder, the folder of the last script run.
    m_chooseFile = [this] {
        return QFileDialog::getOpenFileName(this, base::ui("스크립트 실행"), m_folder,
                                            base::ui("명령 스크립트 (*.velix);;모든 파일 (*)"));
    };
    // Starts idle, with only the run button visible.
    showRunning(false);
}

ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::chooseAndRun()
{
    if (m_run)
        return;
    const QString path = m_chooseFile();
    if (!path.isEmpty())
        run(path);
}

// The files the script names, checked before its first byte.
std::optional<protocol::ScriptError> ScriptRunner::checkFiles(const protocol::Script& script) const
{
    // Checks the items in order. The first failing item gives its line and its message, and the
    // items after it are not checked.
    for (const ScriptItem& item : script.items) {
        if (const base::Result<void> checked = bitmap::checkScriptItem(item); !checked)
            return protocol::ScriptError{item.line, checked.error()};
    }
    return std::nullopt;
}

bool ScriptRunner::run(const QString& path)
{
    if (!isFree())
        return false;
    // These are set before reading, so a read error names the path as the user writes paths.
    // m_folder also becomes the dialog's next folder and the base for the script's relative paths.
    m_shownPath = QDir::toNativeSeparators(path);
    m_folder = QFileInfo(path).absolutePath();
    // A pipe would hold the window until something writes to it; a device may never end.
    const bitmap::ScriptText read = bitmap::readScriptFile(path, bitmap::ScriptSource::RegularFile);
    if (!read) {
        m_status.say(protocol::scriptErrorText(m_shownPath, read.error()));
        return false;
    }
    // Any refusal has already been said in the status bar by start, so only success is passed on.
    return start(*read).ok();
}

base::Result<void> ScriptRunner::runText(const QString& text, const QString& shownName,
                                         const QString& folder)
{
    // When the runner is busy it refuses before m_shownPath and m_folder change, so the run under
    // way keeps its names.
    if (const base::Result<void> free = isFree(); !free)
        return free;
    m_shownPath = shownName;
    m_folder = folder;
    return start(text);
}

base::Result<void> ScriptRunner::refuse(const QString& message)
{
    // The message is both said and returned, so the editor can show it again.
    m_status.say(message);
    return base::fail(message);
}

base::Result<void> ScriptRunner::isFree()
{
    // The hold is checked first, so its message wins over the busy message.
    if (m_link.quietHold().isActive())
        return refuse(base::ui("모듈이 멈춘 작업을 버릴 때까지 스크립트를 시작하지 않았습니다."));
    if (m_run || m_link.isBusy())
        return refuse(
            base::ui("다른 작업이 모듈과 주고받는 중이라 스크립트를 시작하지 않았습니다."));
    return {};
}

base::Result<void> ScriptRunner::start(const QString& text)
{
    // Parse errors come first. The files are checked only for a script that parsed.
    protocol::Script script = protocol::parseScript(text, m_folder);
    if (script.ok())
        script.error = checkFiles(script);
    if (!script.ok())
        return refuse(protocol::scriptErrorText(m_shownPath, *script.error));
    if (script.items.empty())
        return refuse(base::ui("%1: 보낼 줄이 없습니다.").arg(m_shownPath));
    // The port is checked last, so a broken script reports its error even when no port is open.
    if (!m_link.isOpen())
        return refuse(base::ui("열린 포트가 없어 모듈에 보내지 못했습니다."));
    // Kept for lineShown: source line n is m_sourceLines[n - 1].
    m_sourceLines = text.split(u'\n');
    m_lastAnswer.clear();
    m_currentLine = 0;
    m_progress->setRange(0, int(script.items.size()));
    m_progress->setValue(0);
    // The run is parented to this widget. m_run is a QPointer, so it reads as null if the run is
    // destroyed.
    m_run = new ScriptRun(m_link, std::move(script.items), this);
    connect(m_run, &ScriptRun::itemStarted, this, &ScriptRunner::onItemStarted);
    // The last answer is kept for the closing message in onFinished.
    connect(m_run, &ScriptRun::answered, this, [this](const QString& answer) {
        m_lastAnswer = answer;
        m_status.say(base::ui("%1 답: %2").arg(place(m_currentLine), answer));
    });
    connect(m_run, &ScriptRun::downloadProgress, this, [this](int done, int count) {
        m_line->setText(base::ui("%1 · 블록 %2/%3").arg(lineShown()).arg(done).arg(count));
    });
    connect(m_run, &ScriptRun::loadProgress, this, [this](qsizetype sent, qsizetype total) {
        m_line->setText(base::ui("%1 · %2/%3바이트").arg(lineShown()).arg(sent).arg(total));
    });
    connect(m_run, &ScriptRun::finished, this, &ScriptRunner::onFinished);
    // The controls show before the run starts, so the first item's signals find them visible.
    showRunning(true);
    m_run->start();
    return {};
}

void ScriptRunner::stop()
{
    if (!m_run)
        return;
    // Disabling Stop keeps a second click from asking again. showRunning enables it for the next
    // run.
    m_stopButton->setEnabled(false);
    m_run->stop();
}

QString ScriptRunner::place(int line) const
{
    return QStringLiteral("%1:%2").arg(m_shownPath, QString::number(line));
}

QString ScriptRunner::lineShown() const
{
    if (m_currentLine < 1 || m_currentLine > m_sourceLines.size())
        return {};
    return QStringLiteral("%1: %2").arg(QString::number(m_currentLine),
                                        m_sourceLines[m_currentLine - 1].trimmed());
}

void ScriptRunner::onItemStarted(int index)
{
    const ScriptItem& item = m_run->items()[size_t(index)];
    m_currentLine = item.line;
    // The value counts the items done before this one, so the first of 5 items shows 0/5.
    m_progress->setValue(index);
    m_line->setText(lineShown());
    emit lineStarted(item.line, index, int(m_run->items().size()));
    if (item.kind == ScriptItem::Kind::Download)
        emit transferStarting({applogic::BmpTransfer::Kind::Download, item.path});
    else if (item.kind == ScriptItem::Kind::Load) {
        // The load's x, y and layer are read from the item's values through its command's spec.
        const protocol::CommandSpec& load = *item.command;
        emit transferStarting({applogic::BmpTransfer::Kind::Load, item.path,
                               load.param(item.values, "x"), load.param(item.values, "y"),
                               load.param(item.values, "layer")});
    }
}

void ScriptRunner::onFinished(ScriptRun::End how, const QString& message)
{
    // deleteLater, because this slot runs inside m_run's own signal, and deleting the run now
    // would destroy the sender during the emit.
    m_run->deleteLater();
    m_run = nullptr;
    showRunning(false);
    // A run that did not finish names the line that was under way with the run's message.
    if (how != ScriptRun::End::Done)
        m_status.say(QStringLiteral("%1: %2").arg(place(m_currentLine), message));
    else if (m_lastAnswer.isEmpty())
        m_status.say(base::ui("스크립트 %1을(를) 끝까지 보냈습니다.").arg(m_shownPath));
    else
        m_status.say(base::ui("스크립트 %1을(를) 끝까지 보냈습니다. 마지막 답: %2")
                         .arg(m_shownPath, m_lastAnswer));
    // Emitted after the controls and the status are updated and m_run is cleared, so handlers of
    // this signal see the runner free.
    emit finished(how);
}

void ScriptRunner::showRunning(bool running)
{
    m_runButton->setVisible(!running);
    m_line->setVisible(running);
    m_progress->setVisible(running);
    m_stopButton->setVisible(running);
    m_stopButton->setEnabled(running);
    if (!running)
        m_line->setText(QString());
}

} // namespace velix::app
