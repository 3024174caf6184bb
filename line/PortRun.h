// SPDX-License-Identifier: MIT
#pragma once

#include "line/PortResult.h"
#include "protocol/Script.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <vector>

namespace velix::bitmap {
class ScriptRun;
}

namespace velix::link {
class QuietHold;
class SerialLink;
} // namespace velix::link

namespace velix::line {

// One port's whole run of a checked script: it opens the port (the first of the candidates
// that opens), runs the items with the one script runner the panel uses, and ends only once
// the last bytes have left the line and the module has given up what a stop left unfinished,
// so a run started next on the same port finds the module listening. Its own link, so a rate
// command moves this port alone. What it did is kept in result(); what happens on the way is
// told by signals, for whoever shows it.
class PortRun : public QObject
{
    Q_OBJECT
public:
    PortRun(QStringList candidates, qint32 baudRate, std::vector<protocol::ScriptItem> items,
            QObject* parent = nullptr);
    ~PortRun() override;

    // Opens and runs; a port that will not open ends the run at once (finished() still comes,
    // from the event loop).
    void start();
    // Ends the run after the item under way, as the panel's cancel does.
    void stop();
    // Ends it as soon as can be (a direct load where it is); the port is still held until the
    // module has given up what was cut off.
    void stopNow();

    bool isFinished() const { return m_finished; }
    const PortResult& result() const { return m_result; }
    int itemCount() const { return int(m_items.size()); }
    const link::QuietHold& quietHold() const;

signals:
    // A candidate that would not open, in the system's words; the next one is tried. When none
    // opens, the last reason is the run's failure, told by these alone.
    void openFailed(const QString& name, const QString& reason);
    void itemStarted(int index);
    void answered(const QString& line);
    void downloadProgress(int blocksDone, int blockCount, qint64 msLeft);
    // Why the run did not end well once the port was open, told as soon as it is known (also
    // kept in result()).
    void failed(const QString& message);
    // While the port is held for the module to give up what a stop left unfinished.
    void quietChanged(const QString& text);
    void quietEnded();
    void finished();

private:
    void runScript();
    void fail(const QString& message);
    void settle();
    void finish();

    QStringList m_candidates;
    std::vector<protocol::ScriptItem> m_items;
    std::unique_ptr<link::SerialLink> m_link;
    std::unique_ptr<bitmap::ScriptRun> m_run;
    QTimer m_settle;
    PortResult m_result;
    bool m_started = false;
    bool m_finished = false;
};

} // namespace velix::line
