// SPDX-License-Identifier: MIT
#include "app/ExpectedScreenWindow.h"

#include "app/WindowOnScreen.h"
#include "applogic/ExpectedScreen.h"
#include "base/Result.h"
#include "base/UiText.h"
#include "bitmap/Picture.h"
#include "module/Display.h"
#include "module/ScreenPng.h"
#include "panels/PanelWidgets.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velix::app {

namespace {

QString title()
{
    return base::ui("예상 화면");
}

// The composed screen, each dot a square of kScale pixels; nothing smoothed, a dot stays a
// dot. Grey as the snapshot stores it, so what the window shows is what "PNG로 저장..." writes.
class ScreenView : public QWidget
{
public:
    // The view keeps a reference to the window's m_shown rather than a copy, so each refresh's new
    // image is painted without handing it over. The window owns the view as a child, so m_shown
    // outlives it. The fixed size is the module's dots times kScale.
    ScreenView(const QImage& screen, QWidget* parent) : QWidget(parent), m_screen(screen)
    {
        setObjectName(QStringLiteral("expectedScreenView"));
        setAccessibleName(title());
        setFixedSize(module::kScreenWidth * ExpectedScreenWindow::kScale,
                     module::kScreenHeight * ExpectedScreenWindow::kScale);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // With smoothing off, scaling to rect() repeats pixels, so at kScale 2 each dot becomes a
        // sharp 2×2 block.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(rect(), m_screen);
    }

private:
    const QImage& m_screen;
};

} // namespace

ExpectedScreenWindow::ExpectedScreenWindow(applogic::ExpectedScreen& model, QWidget* parent)
    : QWidget(parent, Qt::Window), m_model(model), m_doubt(new QLabel(this)),
      m_note(new QLabel(this)), m_refresh(new QTimer(this))
{
    setObjectName(QStringLiteral("frmExpectedScreen"));
    setWindowTitle(title());
    // The view is given m_shown before the first refresh fills it. The refresh at the end of the
    // constructor runs before any paint.
    m_view = new ScreenView(m_shown, this);

    auto* layout = new QVBoxLayout(this);
    // The screen has one size, so the window fits it, growing and shrinking with the note
    // (a wrapped label tells its height only for a width it is given).
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_view, 0, Qt::AlignCenter);
    m_doubt->setObjectName(QStringLiteral("lblExpectedDoubt"));
    m_doubt->setWordWrap(true);
    // The doubt text wraps at exactly the view's width, which gives the fixed-size layout a height
    // to use for it.
    m_doubt->setFixedWidth(m_view->width());
    layout->addWidget(m_doubt);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    auto* reset = new QPushButton(base::ui("다시 시작"), this);
    reset->setObjectName(QStringLiteral("cmdExpectedReset"));
    reset->setToolTip(base::ui("모듈을 막 켰을 때처럼 빈 화면에서 다시 시작합니다"));
    connect(reset, &QPushButton::clicked, this, [this] {
        // The saved-file note is cleared first, since it describes the screen from before the
        // reset.
        m_note->clear();
        m_model.reset();
    });
    row->addWidget(reset);
    auto* save = new QPushButton(base::ui("PNG로 저장..."), this);
    save->setObjectName(QStringLiteral("cmdExpectedSave"));
    connect(save, &QPushButton::clicked, this, &ExpectedScreenWindow::save);
    row->addWidget(save);
    m_note->setObjectName(QStringLiteral("lblExpectedNote"));
    row->addWidget(m_note, 1);

    // The timer is single-shot and modelChanged starts it only while it is idle. A burst of
    // changes inside 50 ms therefore ends in one refresh when the timer fires.
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(kRefreshMs);
    connect(m_refresh, &QTimer::timeout, this, &ExpectedScreenWindow::refresh);
    connect(&m_model, &applogic::ExpectedScreen::changed, this,
            &ExpectedScreenWindow::modelChanged);
    // This is the default chooser; setSaveChooser replaces it.
    m_choosePath = [this] { return chooseWithDialog(); };
    refresh();
}

void ExpectedScreenWindow::toggle()
{
    toggleShown(*this);
}

void ExpectedScreenWindow::save()
{
    const QString path = m_choosePath();
    // An empty path means the dialog was cancelled: nothing is written and the note stays as it
    // was.
    if (path.isEmpty())
        return;
    // The PNG comes from the display itself, not from m_shown, so a save made while a refresh is
    // still pending holds the latest screen. A failure to encode or to write shows a notice and
    // leaves the note unchanged.
    const base::Result<QByteArray> png = module::snapshotPng(m_model.core().display());
    if (!png) {
        panels::showNotice(this, title(), png.error());
        return;
    }
    if (const base::Result<void> saved = bitmap::writePicture(path, *png); !saved) {
        panels::showNotice(this, title(), saved.error());
        return;
    }
    m_note->setText(base::ui("화면을 %1에 저장했습니다.").arg(QDir::toNativeSeparators(path)));
}

QString ExpectedScreenWindow::doubtNote() const
{
    return m_doubt->text();
}

QString ExpectedScreenWindow::note() const
{
    return m_note->text();
}

void ExpectedScreenWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Changes made while the window was hidden started no timer, so showing it composes at once.
    refresh();
}

// A hidden window composes nothing; showing it catches up at once.
void ExpectedScreenWindow::modelChanged()
{
    // The timer is not restarted while it runs, because start() on an active QTimer pushes the
    // deadline back. A steady stream of changes would then keep the view from ever catching up.
    if (isVisible() && !m_refresh->isActive())
        m_refresh->start();
}

void ExpectedScreenWindow::refresh()
{
    // Stopping the timer keeps a pending timeout from repeating a refresh that a direct call from
    // showEvent has just done.
    m_refresh->stop();
    m_shown = m_model.core().display().compose(true);
    m_view->update();
    const QString doubt = m_model.doubtText();
    m_doubt->setText(doubt);
    // An empty doubt hides its label, and the fixed-size layout shrinks the window to match.
    m_doubt->setVisible(!doubt.isEmpty());
}

QString ExpectedScreenWindow::chooseWithDialog()
{
    return QFileDialog::getSaveFileName(this, base::ui("예상 화면을 PNG로 저장"),
                                        QDir::home().filePath(QStringLiteral("velix-screen.png")),
                                        base::ui("PNG 그림 (*.png);;모든 파일 (*)"));
}

} // namespace velix::app
