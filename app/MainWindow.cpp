// SPDX-License-Identifier: MIT
#include "app/MainWindow.h"

#include "app/AboutBox.h"
#include "app/ExpectedScreenWindow.h"
#include "app/InputBlocker.h"
#include "app/Keyboard.h"
#include "app/PreviewTips.h"
#include "app/ScreenEditor.h"
#include "app/ScriptRunner.h"
#include "app/StatusBar.h"
#include "app/TrafficLog.h"
#include "app/TrafficMonitor.h"
#include "app/WindowOnScreen.h"
#include "applogic/ExpectedScreen.h"
#include "base/UiText.h"
#include "link/PortWatcher.h"
#include "link/SerialLink.h"
#include "panels/BmpPanel.h"
#include "panels/DataPanel.h"
#include "panels/FontPanel.h"
#include "panels/GraphicPanel.h"
#include "panels/PacketSender.h"
#include "panels/SystemPanel.h"
#include "panels/Twips.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTabBar>

namespace velix::app {

namespace {
constexpr int kPanelWidth = 10815, kPanelHeight = 8055;
constexpr int kBmpPanelWidth = 10575, kBmpPanelHeight = 7935;

template <typename Panel> Panel* sized(Panel* panel, QSize size)
{
    panel->resize(size);
    return panel;
}

} // namespace

MainWindow::MainWindow(link::SerialLink& link, demos::RandomSource& random,
                       const QStringList& startPorts, TrafficLog* log,
                       applogic::ExpectedScreen* expected, QWidget* parent)
    : QMainWindow(parent), m_link(link), m_sender(std::make_unique<panels::PacketSender>(link)),
      m_demos{link, random, m_pauseCount, {}, {}}
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("VELIX helm Panel"));

    m_watcher = new link::PortWatcher(m_link, this);
    m_status = new StatusBar(m_link, *m_watcher, this);
    setStatusBar(m_status);
    connect(m_sender.get(), &panels::PacketSender::message, m_status, &StatusBar::say);
    m_blocker = new InputBlocker(this);
    connect(&m_link, &link::SerialLink::busyChanged, m_blocker, &InputBlocker::setBlocking);
    // The monitor records from the start, so opening it later shows what was already sent.
    m_monitor = new TrafficMonitor(m_link, log, this);
    connect(m_status, &StatusBar::told, &m_monitor->log(), &TrafficLog::recordTold);
    connect(m_status->monitorButton(), &QPushButton::clicked, m_monitor, &TrafficMonitor::toggle);
    // So does the expected screen: it must have seen every byte since the port opened.
    if (!expected) {
        expected = new applogic::ExpectedScreen(this);
        expected->follow(m_link);
    }
    m_expected = new ExpectedScreenWindow(*expected, this);
    connect(m_status->expectedScreenButton(), &QPushButton::clicked, m_expected,
            &ExpectedScreenWindow::toggle);
    // Scripts run from the status bar rather than from the monitor: a run is the main
    // window's exchange like a download, so its progress and its stop belong where the user
    // works, with the monitor open or not, and the window's input holding covers the button.
    m_scripts = new ScriptRunner(m_link, *m_status, m_status);
    m_status->insertPermanentWidget(3, m_scripts);
    connect(m_scripts, &ScriptRunner::transferStarting, &m_monitor->log(),
            &TrafficLog::recordTransfer);
    // Built with the window, hidden, so a window built again in another language takes over
    // what it holds.
    m_editor = new ScreenEditor(*m_scripts, this);
    connect(m_status->editorButton(), &QPushButton::clicked, m_editor, &ScreenEditor::showEditor);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    m_left = buildLeftColumn(client, *m_sender);
    connect(m_left.command2, &QPushButton::clicked, this, &QWidget::close);
    // "실행종료" sends nothing; it asks before it ends an exchange under way.
    InputBlocker::markSendFree(m_left.command2);
    buildTabs(client);
    addKeys();
    new PreviewTips(this, *m_status);

    // While the window loads: open the port, then set the demonstrations' pause count.
    m_link.openFirst(startPorts);
    m_pauseCount.setCount(demos::PauseCount::kStartCount);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildTabs(QWidget* client)
{
    // The tab strip's body lies under the panels; the panels belong to the window itself.
    auto* body = new QFrame(client);
    body->setObjectName(QStringLiteral("tabMainBody"));
    body->setFrameShape(QFrame::StyledPanel);
    placeTwips(body, 1920, 120 + 360, 11055, 8655 - 360);

    m_tabs = new QTabBar(client);
    m_tabs->setObjectName(QStringLiteral("tabMain"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    for (const char* caption :
         {QT_TRID_NOOP("글꼴및 텍스트 관련"), QT_TRID_NOOP("시스템 설정"),
          QT_TRID_NOOP("그래픽 관련"), QT_TRID_NOOP("데이터관리"), QT_TRID_NOOP("BMP관리")})
        m_tabs->addTab(base::ui(caption));
    placeTwips(m_tabs, 1920, 120, 11055, 360);

    const QSize size(px(kPanelWidth), px(kPanelHeight));
    auto* font = sized(new panels::FontPanel(*m_sender, client), size);
    auto* system = sized(new panels::SystemPanel(*m_sender, client), size);
    auto* graphic = sized(new panels::GraphicPanel(*m_sender, client), size);
    auto* data = sized(new panels::DataPanel(*m_sender, client), size);
    auto* bmp = sized(new panels::BmpPanel(*m_sender, m_imageTotal, client),
                      QSize(px(kBmpPanelWidth), px(kBmpPanelHeight)));
    m_bmpPanel = bmp;
    // The monitor sees only bytes; the panel says what a download or direct load was.
    TrafficLog* log = &m_monitor->log();
    connect(bmp, &panels::BmpPanel::downloadStarting, log, [log](const QString& folder) {
        log->recordTransfer({applogic::BmpTransfer::Kind::Download, folder});
    });
    connect(bmp, &panels::BmpPanel::directLoadStarting, log,
            [log](const QString& file, int x, int y, int layer) {
                log->recordTransfer({applogic::BmpTransfer::Kind::Load, file, x, y, layer});
            });
    // A demonstration stops at a click on its own button, so the buttons stay usable; each
    // refuses to start while another exchange holds the line.
    for (QPushButton* button :
         panels::addGraphicDemos(graphic, m_demos) + panels::addTextDemos(font, m_demos))
        InputBlocker::markSendFree(button);
    InputBlocker::markSendFree(bmp->cancelButton());
    installKeyboard(this, m_left.frame1, m_tabs, {font, system, graphic, data, bmp});
    m_panels =
        std::make_unique<PanelSwitch>(std::array<QWidget*, 5>{font, system, graphic, data, bmp});
    connect(m_tabs, &QTabBar::currentChanged, this,
            [this](int index) { m_panels->showTab(index + 1); });
}

void MainWindow::addKeys()
{
    // Each key is named in the tooltip of the control that does the same.
    QShortcut* monitorKey =
        addKey(this, QKeySequence(Qt::CTRL | Qt::Key_M), m_status->monitorButton(),
               base::ui("통신 모니터를 열고 닫습니다"));
    // Application-wide, so the same keys close the monitor from its own window.
    monitorKey->setContext(Qt::ApplicationShortcut);
    connect(monitorKey, &QShortcut::activated, m_monitor, &TrafficMonitor::toggle);
    QShortcut* expectedKey =
        addKey(this, QKeySequence(Qt::CTRL | Qt::Key_D), m_status->expectedScreenButton(),
               base::ui("예상 화면을 열고 닫습니다"));
    expectedKey->setContext(Qt::ApplicationShortcut);
    connect(expectedKey, &QShortcut::activated, m_expected, &ExpectedScreenWindow::toggle);
    QShortcut* editorKey = addKey(this, QKeySequence(Qt::CTRL | Qt::Key_E),
                                  m_status->editorButton(), base::ui("화면 편집기를 엽니다"));
    connect(editorKey, &QShortcut::activated, m_editor, &ScreenEditor::showEditor);
    QShortcut* quitKey = addKey(this, QKeySequence(Qt::CTRL | Qt::Key_Q), m_left.command2,
                                base::ui("프로그램을 끝냅니다"));
    connect(quitKey, &QShortcut::activated, this, &QWidget::close);
    QShortcut* aboutKey = addKey(this, QKeySequence(Qt::Key_F1), m_status->aboutButton(),
                                 base::ui("프로그램의 버전과 라이선스를 봅니다"));
    connect(aboutKey, &QShortcut::activated, this, [this] { showAbout(this); });
    connect(m_status->aboutButton(), &QPushButton::clicked, this, [this] { showAbout(this); });
    // Esc stops a demonstration (each demonstration button's preview names it) or a script.
    QShortcut* stopKey = addKey(this, QKeySequence(Qt::Key_Escape), m_scripts->stopButton(),
                                base::ui("스크립트를 멈춥니다"));
    connect(stopKey, &QShortcut::activated, this, [this] {
        panels::stopDemo(m_demos);
        m_scripts->stop();
    });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_closeConfirmed && !m_editor->keepChanges()) {
        event->ignore();
        return;
    }
    if (!m_link.isBusy() || m_closeConfirmed) {
        QMainWindow::closeEvent(event);
        return;
    }
    event->ignore();
    if (findChild<QMessageBox*>(QStringLiteral("closeQuestion")))
        return;
    auto* box = new QMessageBox(QMessageBox::Question, windowTitle(),
                                base::ui("모듈과 주고받는 작업이 진행 중입니다. 지금 끝내면 보내던 "
                                         "내용이 중간에 끊깁니다. 종료하시겠습니까?"),
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setObjectName(QStringLiteral("closeQuestion"));
    box->setDefaultButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this](int answer) {
        if (answer != QMessageBox::Yes)
            return;
        m_closeConfirmed = true;
        close();
    });
    box->open();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    placeOnScreen();
    m_panels->activate();
    // A window built again in another language shows the tab the user was on.
    if (m_tabs->currentIndex() > 0)
        m_panels->showTab(m_tabs->currentIndex() + 1);
}

void MainWindow::placeOnScreen()
{
    // Placed before the window manager first maps the window, by its client area, so where
    // the frame goes is the window manager's business and the window does not walk.
    setGeometry(clientRectOnScreens(m_place, QSize(px(kWidthTwips), px(kHeightTwips))));
}

} // namespace velix::app
