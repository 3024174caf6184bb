// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QtGlobal>

class QSocketNotifier;

namespace velix::emulator {

// A single-shot timer with nanosecond resolution on the monotonic clock (a timerfd watched
// by the event loop). Qt's timers count whole milliseconds, and at 115200 baud a
// millisecond is eleven bytes: a module that saw the last byte of a block up to a
// millisecond late would make every download look slower than its line.
class PreciseTimer : public QObject
{
    Q_OBJECT
public:
    explicit PreciseTimer(QObject* parent = nullptr);
    ~PreciseTimer() override;

    // Fires once, ns nanoseconds from now (at once for 0 or less); replaces any earlier start.
    void startIn(qint64 ns);
    void stop();
    bool isActive() const { return m_active; }

signals:
    void timeout();

private:
    void expired();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    bool m_active = false;
};

} // namespace velix::emulator
