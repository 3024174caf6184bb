// SPDX-License-Identifier: MIT
#include "cli/LineSend.h"

#include "base/ProgramStart.h"
#include "base/UiText.h"
#include "cli/LineDisplay.h"
#include "cli/LineWords.h"
#include "cli/StopOnInterrupt.h"
#include "line/LineReport.h"
#include "line/LineRun.h"
#include "line/PortPattern.h"
#include "line/PortRounds.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace velix::cli {

namespace {

// Everything the line has run in this velix: the result lines as ports finish, the reports
// rewritten whole after each round, so that what a stop leaves on disk is complete.
class LineSession
{
public:
    // Progress is drawn only when stdout is a terminal. The options are held by reference and must
    // outlive the session.
    LineSession(const LineOptions& options)
        : m_options(options), m_display(stdout, ::isatty(STDOUT_FILENO) == 1)
    {
    }

    LineDisplay& display() { return m_display; }
    // Notes on standard error, said between the progress lines' redraws.
    std::function<void(const QString&)> noteSayer()
    {
        // Notes go through the display, so the progress lines are erased before the note and
        // redrawn under it.
        return [this](const QString& line) { m_display.print(line, stderr); };
    }

    // Shows the ports of a round as they go, and keeps their results when they end.
    void follow(line::LineRun& run)
    {
        // Each port shows "opening" until its first item starts. The port's name from its result
        // is the key of its row.
        for (int i = 0; i < run.size(); ++i) {
            line::PortRun& port = run.port(i);
            const QString key = port.result().port;
            const int count = port.itemCount();
            m_display.setStatus(key, base::ui("여는 중"));
            // m_display is the context object, so these connections end when the session is
            // destroyed. count is taken once, here.
            QObject::connect(&port, &line::PortRun::itemStarted, &m_display,
                             [this, key, count](int index) {
                                 m_display.setStatus(key, itemProgress(index, count));
                             });
            QObject::connect(&port, &line::PortRun::downloadProgress, &m_display,
                             [this, key](int done, int blocks) {
                                 m_display.setStatus(key, blockProgress(done, blocks));
                             });
            QObject::connect(&port, &line::PortRun::quietChanged, &m_display,
                             [this, key](const QString& text) { m_display.setStatus(key, text); });
        }
        // run is captured by reference, so it must stay alive while it can still emit
        // portFinished.
        QObject::connect(&run, &line::LineRun::portFinished, &m_display, [this, &run](int index) {
            const line::PortResult result = run.result(index);
            // The progress row is cleared before the result line is printed, so no stale row is
            // left under it.
            m_display.setStatus(result.port, QString());
            const QString text = resultLine(result);
            // With --wait-for-ports the unit comes first, as in "3. " followed by the result line.
            m_display.print(numbered() ? QStringLiteral("%1. %2").arg(result.unit).arg(text)
                                       : text);
        });
    }

    // The round is over: its summary, then the reports with every result so far, in the order
    // of the ports (the result lines came as the ports finished).
    void endRound(const line::LineRun& run)
    {
        // An empty round prints no summary but still rewrites the reports.
        const std::vector<line::PortResult> round = run.results();
        if (!round.empty())
            m_display.print(summaryLine(round));
        m_all.insert(m_all.end(), round.begin(), round.end());
        // The reports are rewritten from every result so far after each round, so a later stop
        // leaves files that cover every finished round.
        writeReports();
    }

    const std::vector<line::PortResult>& all() const { return m_all; }
    bool anyFailed() const
    {
        // A failed report write makes the exit status 1 even when every port succeeded.
        return m_reportFailed ||
               std::any_of(m_all.begin(), m_all.end(), [](const auto& r) { return !r.ok; });
    }

private:
    // With --wait-for-ports one port serves module after module: the units tell them apart.
    bool numbered() const { return m_options.waitForPorts > 0; }

    void writeReports()
    {
        // write() skips a path that is empty, so an unrequested report is never written.
        write(m_options.report, line::jsonReport(m_all));
        write(m_options.junit, line::junitReport(m_all, numbered() ? line::CaseNames::Units
                                                                   : line::CaseNames::Ports));
    }

    void write(const QString& path, const QByteArray& bytes)
    {
        if (path.isEmpty())
            return;
        // A failed write is said on stderr and remembered, but the run goes on.
        if (const base::Result<void> written = line::writeReport(path, bytes); !written) {
            base::printLine(stderr, QStringLiteral("velix: ") + written.error());
            m_reportFailed = true;
        }
    }

    const LineOptions& m_options;
    LineDisplay m_display;
    std::vector<line::PortResult> m_all;
    bool m_reportFailed = false;
};

int runOnce(const CheckedScripts& scripts, const LineOptions& options)
{
    LineSession session(options);
    line::LineRun run(options.ports, options.baudRate, scripts.items);
    // follow() runs before start(), so no signal of the run is missed.
    session.follow(run);
    QObject::connect(&run, &line::LineRun::finished, &run, &QCoreApplication::quit);
    run.start();
    StopOnInterrupt interrupt(session.noteSayer());
    QObject::connect(&interrupt, &StopOnInterrupt::stopAsked, &run, &line::LineRun::stop);
    QObject::connect(&interrupt, &StopOnInterrupt::stopNowAsked, &run, &line::LineRun::stopNow);
    // exec runs only if the run has not finished inside start(), because its finished signal, and
    // so quit(), would then have come before the loop.
    if (!run.isFinished())
        QCoreApplication::exec();
    // endRound runs after the loop, after a stop too, so the summary and reports cover what
    // finished.
    session.endRound(run);
    return session.anyFailed() ? 1 : 0;
}

// Until Ctrl+C: each set of modules as it is plugged in, the units counted over the rounds.
int runRounds(const CheckedScripts& scripts, const LineOptions& options)
{
    LineSession session(options);
    LineDisplay& display = session.display();
    const QString waiting = QStringLiteral("velix");
    // With --wait-for-ports, withPorts leaves the ports as given, so each round looks for them
    // anew.
    line::PortRounds rounds(options.ports, options.waitForPorts, options.baudRate, scripts.items);
    QObject::connect(&rounds, &line::PortRounds::waitingForPorts, &display,
                     [&display, &waiting](int present, int wanted) {
                         display.setStatus(
                             waiting,
                             base::ui("포트를 기다립니다: %1/%2").arg(present).arg(wanted));
                     });
    QObject::connect(&rounds, &line::PortRounds::roundStarted, &display, [&](line::LineRun* run) {
        // A new round clears the waiting row and shows its own ports instead.
        display.setStatus(waiting, QString());
        session.follow(*run);
    });
    QObject::connect(&rounds, &line::PortRounds::roundFinished, &display,
                     [&](line::LineRun* run) { session.endRound(*run); });
    QObject::connect(
        &rounds, &line::PortRounds::waitingForUnplug, &display,
        [&display, &waiting](const QStringList& left) {
            // An empty list of remaining ports clears the row.
            display.setStatus(
                waiting,
                left.isEmpty()
                    ? QString()
                    : base::ui("모듈을 빼십시오: 포트 %1개가 남았습니다").arg(left.size()));
        });
    QObject::connect(&rounds, &line::PortRounds::finished, &rounds, &QCoreApplication::quit);
    StopOnInterrupt interrupt(session.noteSayer());
    QObject::connect(&interrupt, &StopOnInterrupt::stopAsked, &rounds, &line::PortRounds::stop);
    QObject::connect(&interrupt, &StopOnInterrupt::stopNowAsked, &rounds,
                     &line::PortRounds::stopNow);
    rounds.start();
    QCoreApplication::exec();
    // The waiting row is cleared first so that it is not redrawn under the final summary.
    display.setStatus(waiting, QString());
    if (!session.all().empty())
        display.print(summaryLine(session.all(), Counted::Modules));
    return session.anyFailed() ? 1 : 0;
}

} // namespace

bool wantsLine(const LineOptions& options)
{
    // Only a single plain --port, with no report and no waiting, stays on the one-port path.
    return options.ports.size() > 1 ||
           std::any_of(options.ports.begin(), options.ports.end(),
                       [](const QString& p) { return line::isPattern(p); }) ||
           !options.report.isEmpty() || !options.junit.isEmpty() || options.waitForPorts > 0;
}

base::Result<LineOptions> withPorts(LineOptions options)
{
    // With --wait-for-ports the patterns stay unexpanded, to be matched again each round.
    if (options.waitForPorts > 0)
        return options;
    base::Result<QStringList> ports = line::expandPorts(options.ports);
    if (!ports)
        return base::fail(ports.error());
    options.ports = std::move(ports).value();
    return options;
}

int sendToLine(const CheckedScripts& scripts, const LineOptions& options)
{
    if (options.waitForPorts > 0)
        return runRounds(scripts, options);
    return runOnce(scripts, options);
}

} // namespace velix::cli
