// SPDX-License-Identifier: MIT
#pragma once

#include "base/ProcessSignals.h"

#include <QObject>
#include <QString>
#include <functional>

namespace velix::cli {

// Ctrl+C (or SIGTERM) during a send: the first asks every run to stop once the item under way
// has gone out whole (a download after its block under way), as the panel's cancel does; a
// second asks it to stop at once; velix still ends only once the module has given up what was
// cut off. Each is said, on standard error unless `say` takes the words. Created only once the
// ports are open, so that Ctrl+C still ends a wait for standard input at once.
class StopOnInterrupt : public QObject
{
    Q_OBJECT
public:
    explicit StopOnInterrupt(std::function<void(const QString&)> say = {},
                             QObject* parent = nullptr);

    int count() const { return m_count; }

signals:
    void stopAsked();
    void stopNowAsked();

private:
    std::function<void(const QString&)> m_say;
    base::ProcessSignals* m_signals;
    int m_count = 0;
};

} // namespace velix::cli
