// SPDX-License-Identifier: MIT
#pragma once

#include "line/LineRun.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <memory>
#include <vector>

namespace velix::line {

// The line that runs until it is stopped: waits until the wanted number of ports that the
// --port values name are present, runs the script on all of them at once, waits until every
// one of them has gone (the modules taken out), and starts again with the next set, counting
// the modules. The operator plugs modules in and takes them out, and never types.
class PortRounds : public QObject
{
    Q_OBJECT
public:
    // How often the ports are looked for: a module plugged in is seen within this.
    static constexpr std::chrono::milliseconds kPoll{250};
    // How long the wanted ports must stay present before they are opened: the system gives a
    // new adapter its permissions and its by-id name a moment after the device appears, and a
    // module pushed into its socket may bounce.
    static constexpr std::chrono::milliseconds kSettle{1000};

    // values as --port gives them: patterns, or paths that are present while they exist.
    PortRounds(QStringList values, int wanted, qint32 baudRate,
               std::vector<protocol::ScriptItem> items, QObject* parent = nullptr);
    ~PortRounds() override;

    void start();
    // While waiting, ends at once; while a round runs, its ports stop after their item under
    // way, and no round follows.
    void stop();
    // The round's ports stop as soon as they can.
    void stopNow();
    // The modules run so far.
    int units() const { return m_units; }

signals:
    void waitingForPorts(int present, int wanted);
    void roundStarted(velix::line::LineRun* run);
    // After the round's own finished(): its results are still there to read.
    void roundFinished(velix::line::LineRun* run);
    void waitingForUnplug(const QStringList& stillPresent);
    void finished();

private:
    enum class State { Idle, Plug, Settle, Running, Unplug, Done };
    void poll();
    void pollPlug();
    void pollUnplug();
    void startRound(const QStringList& ports);
    void end();

    QStringList m_values;
    int m_wanted;
    qint32 m_baudRate;
    std::vector<protocol::ScriptItem> m_items;
    State m_state = State::Idle;
    QTimer m_timer;
    QElapsedTimer m_settled;
    int m_lastCount = -1;
    QStringList m_roundPorts;
    std::unique_ptr<LineRun> m_run;
    int m_units = 0;
    bool m_stopAsked = false;
};

} // namespace velix::line
