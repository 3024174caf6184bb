// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

namespace velix::demos {
class RandomSource;
}
namespace velix::link {
class SerialLink;
}
namespace velix::applogic {
class ExpectedScreen;
class Settings;
} // namespace velix::applogic

namespace velix::app {

class MainWindow;
class TrafficLog;

// Keeps the panel's one window: builds it over the link, gives it what the settings remember,
// and builds it again in the other language when the user switches, keeping what the user
// typed, the tab, the places, the traffic monitor's lines and the expected screen. The port
// stays open throughout.
class WindowHost : public QObject
{
    Q_OBJECT
public:
    WindowHost(link::SerialLink& link, demos::RandomSource& random, applogic::Settings& settings,
               QObject* parent = nullptr);
    ~WindowHost() override;

    // Builds the window, opening the first of startPorts that opens, and shows it.
    void start(const QStringList& startPorts);
    MainWindow* window() const { return m_window.get(); }
    // Opens a script in the screen editor and shows it (velix-panel FILE.velix); false, with
    // the reason in the editor, when it cannot be read.
    bool openScript(const QString& path);
    // Switches to the other language and builds the window again in it; remembered.
    void switchLanguage();

signals:
    // A new window replaced the old one (the old one is gone).
    void rebuilt();

private:
    std::unique_ptr<MainWindow> build(const QStringList& startPorts);

    link::SerialLink& m_link;
    demos::RandomSource& m_random;
    applogic::Settings& m_settings;
    TrafficLog* m_log;
    applogic::ExpectedScreen* m_expected;
    std::unique_ptr<MainWindow> m_window;
};

} // namespace velix::app
