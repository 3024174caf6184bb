#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into a Qt signal, so the program leaves through the event loop
// and its destructors run (the --link symbolic link is removed on the way out).
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    // Must run first in main(), before any thread exists: threads inherit the blocked
    // signals, so only the descriptor below ever sees them.
    static void block();

    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    bool isWatching() const { return m_fd >= 0; }

signals:
    void received(int signalNumber);

private:
    void readSignal();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};
