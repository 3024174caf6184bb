// SPDX-License-Identifier: MIT
#pragma once

#include "demos/DemoScript.h"
#include "demos/PauseCount.h"

#include "link/ExchangeHold.h"

#include <QObject>
#include <QTimer>

namespace velix::link {
class SerialLink;
}

namespace velix::demos {

// Plays a script on the link: the opening, then each cycle's units followed by the pause.
// The window keeps painting but takes no input that could send bytes until the last pause is
// over, so nothing else is written between the units.
class DemoRun : public QObject
{
    Q_OBJECT
public:
    DemoRun(link::SerialLink& link, DemoScript script, const PauseCount& pauseCount,
            QObject* parent = nullptr);

    void start();
    // Ends the demonstration now: the figure under way has been written whole, and no
    // other follows.
    void stop();

signals:
    void finished();

private:
    void nextCycle();
    void finish();
    void write(const QList<QByteArray>& units);

    link::SerialLink& m_link;
    link::ExchangeHold m_hold;
    DemoScript m_script;
    QTimer m_pause;
    size_t m_cycle = 0;
};

} // namespace velix::demos
