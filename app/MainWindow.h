// SPDX-License-Identifier: MIT
#pragma once

#include "app/LeftColumn.h"
#include "app/PanelSwitch.h"
#include "applogic/WindowPlace.h"
#include "bitmap/ImageFile.h"
#include "demos/PauseCount.h"
#include "panels/DemoButtons.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <optional>

class QTabBar;

namespace velix::link {
class PortWatcher;
class SerialLink;
} // namespace velix::link
namespace velix::applogic {
class ExpectedScreen;
}
namespace velix::panels {
class BmpPanel;
class PacketSender;
} // namespace velix::panels

namespace velix::app {

class ExpectedScreenWindow;
class InputBlocker;
class ScreenEditor;
class ScriptRunner;
class StatusBar;
class TrafficLog;
class TrafficMonitor;

// frmMain: the one window. It opens the port while it loads, shows the font panel when
// first shown, and switches panels by tab.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Opens the first of startPorts that can be opened. The demonstrations draw from random.
    // The traffic monitor shows `log` when one is given (see TrafficMonitor), the expected
    // screen `expected` (which follows the link already); each has its own otherwise.
    MainWindow(link::SerialLink& link, demos::RandomSource& random, const QStringList& startPorts,
               TrafficLog* log = nullptr, applogic::ExpectedScreen* expected = nullptr,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    static constexpr int kWidthTwips = 13140;
    static constexpr int kHeightTwips = 9300;

    StatusBar* statusBarWidget() const { return m_status; }
    link::PortWatcher* portWatcher() const { return m_watcher; }
    QTabBar* tabMain() const { return m_tabs; }
    InputBlocker* inputBlocker() const { return m_blocker; }
    TrafficMonitor* trafficMonitor() const { return m_monitor; }
    ExpectedScreenWindow* expectedScreen() const { return m_expected; }
    ScriptRunner* scriptRunner() const { return m_scripts; }
    ScreenEditor* screenEditor() const { return m_editor; }
    demos::PauseCount& pauseCount() { return m_pauseCount; }
    panels::BmpPanel* bmpPanel() const { return m_bmpPanel; }
    // The size of the image file last converted, which the download sends.
    bitmap::ImageTotal& imageTotal() { return m_imageTotal; }
    // Where the window first shows instead of the screen's centre, while it lies whole on a
    // screen (see clientRectFor).
    void setPlace(const applogic::WindowPlace& place) { m_place = place; }

protected:
    void showEvent(QShowEvent* event) override;
    // Asks before a change in the screen editor is lost; then, while an exchange runs, asks
    // before the window closes; "no" leaves it running.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTabs(QWidget* client);
    void addKeys();
    void placeOnScreen();

    link::SerialLink& m_link;
    std::unique_ptr<panels::PacketSender> m_sender;
    link::PortWatcher* m_watcher = nullptr;
    StatusBar* m_status = nullptr;
    InputBlocker* m_blocker = nullptr;
    TrafficMonitor* m_monitor = nullptr;
    ExpectedScreenWindow* m_expected = nullptr;
    ScriptRunner* m_scripts = nullptr;
    ScreenEditor* m_editor = nullptr;
    QTabBar* m_tabs = nullptr;
    LeftColumn m_left;
    std::unique_ptr<PanelSwitch> m_panels;
    demos::PauseCount m_pauseCount;
    panels::DemoContext m_demos;
    bitmap::ImageTotal m_imageTotal;
    bool m_activated = false;
    std::optional<applogic::WindowPlace> m_place;
    panels::BmpPanel* m_bmpPanel = nullptr;
    bool m_closeConfirmed = false;
};

} // namespace velix::app
