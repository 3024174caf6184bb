// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGINT and SIGTERM (leave through the event loop, so destructors run and the --link
// symbolic link is removed) and SIGUSR1 (take a snapshot of the screen) into a Qt signal.
class ProcessSignals : public QObject
{
    Q_OBJECT

public:
    // Must run first in main(), before any thread exists: threads inherit the blocked
    // signals, so only the descriptor below ever sees them.
    static void block();

    explicit ProcessSignals(QObject* parent = nullptr);
    ~ProcessSignals() override;

    bool isWatching() const { return m_fd >= 0; }

signals:
    void received(int signalNumber);

private:
    void readSignal();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};
