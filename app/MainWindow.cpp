#include "app/MainWindow.h"

#include "app/InputBlocker.h"
#include "app/Keyboard.h"
#include "app/PreviewTips.h"
#include "app/StatusBar.h"
#include "app/TrafficMonitor.h"
#include "link/PortWatcher.h"
#include "link/SerialLink.h"
#include "panels/BmpPanel.h"
#include "panels/DataPanel.h"
#include "panels/FontPanel.h"
#include "panels/GraphicPanel.h"
#include "panels/PacketSender.h"
#include "panels/SystemPanel.h"
#include "panels/Twips.h"
#include "protocol/UiText.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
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
                       const QStringList& startPorts, QWidget* parent)
    : QMainWindow(parent), m_link(link),
      m_sender(std::make_unique<panels::PacketSender>(link)), m_demos{link, random, m_pauseCount}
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
    m_monitor = new TrafficMonitor(m_link, this);
    connect(m_status->monitorButton(), &QPushButton::clicked, m_monitor, &TrafficMonitor::toggle);
    // Application-wide, so the same keys close the monitor from its own window.
    auto* monitorKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this);
    monitorKey->setContext(Qt::ApplicationShortcut);
    connect(monitorKey, &QShortcut::activated, m_monitor, &TrafficMonitor::toggle);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    m_left = buildLeftColumn(client, *m_sender);
    connect(m_left.command2, &QPushButton::clicked, this, &QWidget::close);
    buildTabs(client);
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
        m_tabs->addTab(ui(caption));
    placeTwips(m_tabs, 1920, 120, 11055, 360);

    const QSize size(px(kPanelWidth), px(kPanelHeight));
    auto* font = sized(new panels::FontPanel(*m_sender, client), size);
    auto* system = sized(new panels::SystemPanel(*m_sender, client), size);
    auto* graphic = sized(new panels::GraphicPanel(*m_sender, client), size);
    auto* data = sized(new panels::DataPanel(*m_sender, client), size);
    auto* bmp = sized(new panels::BmpPanel(*m_sender, m_imageTotal, client),
                      QSize(px(kBmpPanelWidth), px(kBmpPanelHeight)));
    panels::addGraphicDemos(graphic, m_demos);
    panels::addTextDemos(font, m_demos);
    installKeyboard(this, m_left.frame1, m_tabs, {font, system, graphic, data, bmp});
    m_panels =
        std::make_unique<PanelSwitch>(std::array<QWidget*, 5>{font, system, graphic, data, bmp});
    connect(m_tabs, &QTabBar::currentChanged, this,
            [this](int index) { m_panels->showTab(index + 1); });
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    centreOnScreen();
    m_panels->activate();
}

void MainWindow::centreOnScreen()
{
    resize(px(kWidthTwips), px(kHeightTwips));
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

} // namespace velix::app
