// SPDX-License-Identifier: MIT
#include "cli/StopOnInterrupt.h"

#include "base/ProgramStart.h"
#include "base/UiText.h"

#include <csignal>

namespace velix::cli {

StopOnInterrupt::StopOnInterrupt(std::function<void(const QString&)> say, QObject* parent)
    : QObject(parent), m_say(std::move(say))
{
    if (!m_say)
        m_say = [](const QString& line) { base::printLine(stderr, line); };
    // A thread started before this (a console program of ours starts none) would still die of
    // the signal.
    base::ProcessSignals::block({SIGINT, SIGTERM});
    m_signals = new base::ProcessSignals({SIGINT, SIGTERM}, this);
    connect(m_signals, &base::ProcessSignals::received, this, [this] {
        switch (++m_count) {
        case 1:
            m_say(QStringLiteral("velix: ") + base::ui("지금 항목을 마치고 멈춥니다."));
            return emit stopAsked();
        case 2:
            m_say(QStringLiteral("velix: ") + base::ui("보내기를 바로 멈춥니다."));
            return emit stopNowAsked();
        default:
            return;
        }
    });
}

} // namespace velix::cli
