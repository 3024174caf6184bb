// SPDX-License-Identifier: MIT
#include "app/WindowHost.h"

#include "app/ExpectedScreenWindow.h"
#include "app/MainWindow.h"
#include "app/Remembered.h"
#include "app/ScreenEditor.h"
#include "app/StatusBar.h"
#include "app/TrafficLog.h"
#include "app/TrafficMonitor.h"
#include "app/WindowState.h"
#include "applogic/ExpectedScreen.h"
#include "applogic/Settings.h"
#include "base/Language.h"
#include "base/UiText.h"

#include <QDir>
#include <QPushButton>
#include <QTimer>

namespace velix::app {

namespace {

// What the user is told when the settings file was passed over; nothing when it was read.
QString settingsNote(const applogic::Settings& settings)
{
    const QString file = QDir::toNativeSeparators(settings.fileName());
    switch (settings.fileState()) {
    case applogic::Settings::FileState::Fine:
        break;
    case applogic::Settings::FileState::NotAFile:
        return base::ui(
                   "설정 파일 %1이(가) 보통 파일이 아니라서 읽지 않았습니다. 이번 실행에서 바꾼 "
                   "설정은 저장되지 않습니다.")
            .arg(file);
    case applogic::Settings::FileState::Unreadable:
        return base::ui("설정 파일 %1을(를) 읽을 수 없어 기본 설정으로 시작합니다.").arg(file);
    }
    return {};
}

} // namespace

WindowHost::WindowHost(link::SerialLink& link, demos::RandomSource& random,
                       applogic::Settings& settings, QObject* parent)
    : QObject(parent), m_link(link), m_random(random), m_settings(settings),
      m_log(new TrafficLog(this)), m_expected(new applogic::ExpectedScreen(this))
{
    m_log->follow(link);
    m_expected->follow(link);
}

WindowHost::~WindowHost() = default;

std::unique_ptr<MainWindow> WindowHost::build(const QStringList& startPorts)
{
    auto window = std::make_unique<MainWindow>(m_link, m_random, startPorts, m_log, m_expected);
    StatusBar* status = window->statusBarWidget();
    connect(status, &StatusBar::portChosen, this,
            [this](const QString& port) { m_settings.setPort(port); });
    // Built again after the click has returned, never under the button being clicked.
    connect(status->languageButton(), &QPushButton::clicked, this,
            [this] { QTimer::singleShot(0, this, &WindowHost::switchLanguage); });
    rememberIn(*window, m_settings);
    return window;
}

void WindowHost::start(const QStringList& startPorts)
{
    m_window = build(startPorts);
    if (const QString note = settingsNote(m_settings); !note.isEmpty())
        m_window->statusBarWidget()->say(note);
    m_window->show();
    if (m_settings.monitorShown())
        m_window->trafficMonitor()->show();
    if (m_settings.expectedScreenShown())
        m_window->expectedScreen()->show();
}

bool WindowHost::openScript(const QString& path)
{
    ScreenEditor* editor = m_window->screenEditor();
    editor->showEditor();
    return editor->openFile(path);
}

void WindowHost::switchLanguage()
{
    // The button is held during an exchange; a switch asked for by other means waits for none.
    if (!m_window || m_link.isBusy())
        return;
    const WindowState state = captureState(*m_window);
    const QString code = base::Language::other();
    if (!base::Language::install(code))
        return;
    m_settings.setLanguage(code);
    std::unique_ptr<MainWindow> next = build({});
    restoreState(*next, state);
    // The new window shows before the old one goes, so the application never has no window.
    next->show();
    next->activateWindow();
    if (state.monitorShown)
        next->trafficMonitor()->show();
    if (state.expectedShown)
        next->expectedScreen()->show();
    if (state.editorShown)
        next->screenEditor()->show();
    std::swap(m_window, next);
    next.reset();
    emit rebuilt();
}

} // namespace velix::app
