// SPDX-License-Identifier: MIT
#include "app/TrafficMonitor.h"

#include "app/TrafficLog.h"
#include "app/WindowOnScreen.h"
#include "applogic/TrafficScript.h"
#include "base/UiText.h"
#include "link/SerialLink.h"
#include "panels/PanelWidgets.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

namespace velix::app {

namespace {

// Looked up on each call, so it follows the language installed when the window is built.
QString title()
{
    return base::ui("통신 모니터");
}

// Every line is as wide as the longest the view makes room for. Measuring each line would
// cost a font lookup per line during a download; with uniform item sizes the view would
// otherwise take the first line's width for all and cut the longer ones off.
class LineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The view's font is fixed-width, so the width of '0' is that of any character: at 8 px
        // this gives 1760 px, room for kShownColumns characters.
        return {option.fontMetrics.horizontalAdvance(u'0') * TrafficLog::kShownColumns,
                size.height()};
    }
};

} // namespace

TrafficMonitor::TrafficMonitor(link::SerialLink& link, TrafficLog* log, QWidget* parent)
    : QWidget(parent, Qt::Window), m_log(log), m_view(new QListView(this))
{
    setObjectName(QStringLiteral("frmTrafficMonitor"));
    setWindowTitle(title());
    // Without a log given, the monitor makes its own, owned by the window and following the link
    // from this point, so its lines end with the window.
    if (!m_log) {
        m_log = new TrafficLog(this);
        m_log->follow(link);
    }

    m_view->setObjectName(QStringLiteral("lstTraffic"));
    m_view->setAccessibleName(title());
    m_view->setModel(m_log);
    m_view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The view asks the delegate for one line's size and uses it for all, which keeps a long
    // download from measuring every row.
    m_view->setUniformItemSizes(true);
    m_view->setItemDelegate(new LineDelegate(m_view));
    // Shift and Ctrl selections give the ranges that copy and script saving work from.
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* copyKey = new QAction(m_view);
    copyKey->setShortcut(QKeySequence::Copy);
    // Ctrl+C copies only while the list has focus, not from other controls in the window.
    copyKey->setShortcutContext(Qt::WidgetShortcut);
    m_view->addAction(copyKey);
    connect(copyKey, &QAction::triggered, this, &TrafficMonitor::copySelection);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    // Adds each button to the row in creation order, with an object name for tests and style
    // sheets.
    const auto button = [this, row](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        return b;
    };
    connect(button("cmdTrafficCopy", base::ui("복사")), &QPushButton::clicked, this,
            &TrafficMonitor::copySelection);
    connect(button("cmdTrafficSave", base::ui("저장...")), &QPushButton::clicked, this,
            &TrafficMonitor::save);
    connect(button("cmdTrafficScript", base::ui("스크립트로 저장...")), &QPushButton::clicked, this,
            &TrafficMonitor::saveScript);
    // Clearing goes straight to the log; the view follows through the model reset.
    connect(button("cmdTrafficClear", base::ui("지우기")), &QPushButton::clicked, m_log,
            &TrafficLog::clear);
    m_pause = button("chkTrafficPause", base::ui("스크롤 멈춤"));
    m_pause->setCheckable(true);
    // Unpausing jumps at once to the newest line; pausing does nothing, since followNewest checks
    // the button.
    connect(m_pause, &QPushButton::toggled, this, &TrafficMonitor::followNewest);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("lblTrafficNote"));
    row->addWidget(m_note, 1);

    connect(m_log, &TrafficLog::linesAdded, this, &TrafficMonitor::followNewest);
    // Dialogs by default; setSaveChooser and setScriptChooser replace them without showing a
    // window.
    m_chooseSavePath = [this] { return chooseWithDialog(); };
    m_chooseScriptPath = [this] { return chooseScriptWithDialog(); };
    resize(900, 420);
}

void TrafficMonitor::toggle()
{
    toggleShown(*this);
}

void TrafficMonitor::copySelection()
{
    QModelIndexList rows = m_view->selectionModel()->selectedRows();
    // selectedRows gives rows in the order they were selected; sorting puts the clipboard text in
    // log order.
    std::sort(rows.begin(), rows.end());
    QStringList lines;
    // A message the user was told, or the start of a transfer, has no bytes to copy.
    for (const QModelIndex& index : std::as_const(rows)) {
        // Only lines with bytes are copied, as hex.
        if (!m_log->line(index.row()).told && !m_log->line(index.row()).transfer)
            lines << m_log->line(index.row()).hex();
    }
    // With nothing to copy, the clipboard and the note stay as they were.
    if (lines.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
    m_note->setText(base::ui("%1줄을 hex로 복사했습니다.").arg(lines.size()));
}

void TrafficMonitor::save()
{
    const QString path = m_chooseSavePath();
    if (path.isEmpty())
        return;
    // Flushed after the path is chosen, so lines recorded while the dialog was open are saved and
    // the count in the note matches the file.
    m_log->flush();
    if (const base::Result<void> saved = m_log->save(path); !saved) {
        panels::showNotice(this, title(), saved.error());
        return;
    }
    m_note->setText(base::ui("%1줄을 %2에 저장했습니다.")
                        .arg(m_log->rowCount())
                        .arg(QDir::toNativeSeparators(path)));
}

void TrafficMonitor::saveScript()
{
    // Pending traffic reaches the model first, so a script of the whole log includes it.
    m_log->flush();
    QModelIndexList rows = m_view->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end());
    std::vector<const applogic::TrafficLine*> lines;
    for (const QModelIndex& index : std::as_const(rows))
        lines.push_back(&m_log->line(index.row()));
    // No selection means every line in the log.
    if (rows.isEmpty()) {
        for (int row = 0; row < m_log->rowCount(); ++row)
            lines.push_back(&m_log->line(row));
    }
    // Checked before the dialog: there is no point asking where to save nothing.
    if (trafficScript(lines, QString()).commands == 0) {
        m_note->setText(rows.isEmpty() ? base::ui("보낸 줄이 없어 스크립트로 저장할 것이 없습니다.")
                                       : base::ui("고른 줄에 보낸 줄이 없어 스크립트로 저장할 것이 "
                                                  "없습니다."));
        return;
    }
    const QString path = m_chooseScriptPath();
    if (path.isEmpty())
        return;
    // Built a second time, now with the chosen file's folder, which the first pass only used to
    // count commands.
    const applogic::TrafficScript script = trafficScript(lines, QFileInfo(path).absolutePath());
    // Qualified because the member saveScript hides the applogic function of the same name.
    if (const base::Result<void> saved = velix::applogic::saveScript(path, script.text); !saved) {
        panels::showNotice(this, title(), saved.error());
        return;
    }
    m_note->setText(base::ui("명령 %1줄을 스크립트 %2에 저장했습니다.")
                        .arg(script.commands)
                        .arg(QDir::toNativeSeparators(path)));
}

QString TrafficMonitor::note() const
{
    return m_note->text();
}

void TrafficMonitor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Lines that came while the window was hidden were not scrolled to, so showing it jumps to the
    // newest.
    followNewest();
}

// Scrolling only while the window is open: the view is not laid out while it is hidden.
void TrafficMonitor::followNewest()
{
    // A paused view keeps the user's place however many lines arrive.
    if (isVisible() && !m_pause->isChecked())
        m_view->scrollToBottom();
}

QString TrafficMonitor::chooseWithDialog()
{
    // Offers a file in the home folder; an empty result means the user cancelled, which save
    // checks.
    return QFileDialog::getSaveFileName(this, base::ui("통신 기록 저장"),
                                        QDir::home().filePath(QStringLiteral("velix-traffic.txt")),
                                        base::ui("텍스트 파일 (*.txt);;모든 파일 (*)"));
}

QString TrafficMonitor::chooseScriptWithDialog()
{
    return QFileDialog::getSaveFileName(this, base::ui("스크립트로 저장"),
                                        QDir::home().filePath(QStringLiteral("velix-script.velix")),
                                        base::ui("명령 스크립트 (*.velix);;모든 파일 (*)"));
}

} // namespace velix::app
