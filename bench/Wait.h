// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <functional>

namespace velix::bench {

// Runs the event loop until done() holds or the time is up; true when done() held. It sleeps
// in the event loop between events (the deadline is a timer), so it neither spins nor adds a
// polling delay to what is measured.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(timeout);
    while (!done() && deadline.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Objects given up with deleteLater() go now, as they would in the application's loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

} // namespace velix::bench
