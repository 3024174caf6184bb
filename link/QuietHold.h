// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

namespace velix::link {

class SerialLink;

// Holds the link, as an exchange does, until the far end has heard nothing from us for a given
// time, counted from when the last byte written has left the line. A module left inside
// something unfinished (a cancelled download waits for its next block) takes whatever comes as
// the rest of it until its own silence time has passed, so nothing may go before. The link
// owns one; whoever leaves the module waiting starts it, and whoever would send waits for it
// or refuses, saying why.
class QuietHold : public QObject
{
    Q_OBJECT
public:
    // How often the time left is told while a hold lasts.
    static constexpr std::chrono::milliseconds kTick{100};

    explicit QuietHold(SerialLink& link);

    // Holds the link until `quiet` has passed after the last byte written leaves the line;
    // not at all when that is already past, or no port is open. `reason` is what the user is
    // told, %1 standing for the seconds left. A hold under way is lengthened, never shortened.
    void start(std::chrono::milliseconds quiet, const QString& reason);
    bool isActive() const { return m_active; }
    std::chrono::milliseconds timeLeft() const;
    // The reason with the seconds left, to a tenth.
    QString text() const;
    // How long ago the last hold ended; nothing while one lasts or when none has been.
    std::optional<std::chrono::milliseconds> sinceEnd() const;
    // Calls `then` at once when no hold lasts, or else once it ends, unless context has gone.
    void whenOver(QObject* context, std::function<void()> then);

signals:
    // A hold began, or its time left moved on (every kTick).
    void changed();
    // The hold is over; the link is free unless another exchange holds it.
    void ended();

private:
    void step();
    void finish();

    SerialLink& m_link;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_endAtMs = 0;
    qint64 m_endedAtMs = -1;
    bool m_active = false;
    QString m_reason;
};

} // namespace velix::link
