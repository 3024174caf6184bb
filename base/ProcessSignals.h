// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <initializer_list>

class QSocketNotifier;

namespace velix::base {

// Turns process signals (SIGINT and SIGTERM to leave through the event loop, so destructors
// run and nothing is left half sent; the emulator's SIGUSR1 for a snapshot) into a Qt signal.
class ProcessSignals : public QObject
{
    Q_OBJECT

public:
    // Takes the signals away from the calling thread and the threads it starts afterwards, so
    // only the descriptor below ever sees them: call it before any thread exists.
    static void block(std::initializer_list<int> numbers);

    explicit ProcessSignals(std::initializer_list<int> numbers, QObject* parent = nullptr);
    ~ProcessSignals() override;

    bool isWatching() const { return m_fd >= 0; }

signals:
    void received(int signalNumber);

private:
    void readSignal();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace velix::base
