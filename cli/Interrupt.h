// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QSocketNotifier;

// Ctrl+C (SIGINT) and SIGTERM as a Qt signal, so that a run can stop between items and leave
// no command half sent. block() takes the signals away from the thread that calls it (and
// the threads it starts afterwards); then only the event loop hears them.
class Interrupt : public QObject
{
    Q_OBJECT
public:
    static void block();
    explicit Interrupt(QObject* parent = nullptr);
    ~Interrupt() override;

signals:
    void received();

private:
    void read();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};
