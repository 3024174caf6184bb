// SPDX-License-Identifier: MIT
#pragma once

#include "module/ModuleCore.h"
#include "protocol/Decoder.h"

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <memory>

namespace velix::link {
class SerialLink;
}

namespace velix::applogic {

// What can make the expected screen differ from the module's, each noted until the next reset.
enum class Doubt : unsigned {
    PortOpened = 1,  // the module may have been showing something before the port opened
    CableLost = 2,   // the port went away with bytes perhaps still on their way
    OutputCut = 4,   // a write did not go whole, or bytes still leaving were thrown away
    RatesDiffer = 8, // bytes went at a rate the module was not listening at
};

// What the module should be showing now: every byte the panel writes (clicks, scripts,
// demonstrations, downloads, direct loads) through the emulator's decoder into the same
// module model, whose answers go nowhere. It cannot see the module, so it notes what may
// have made the two part ways, and says so until the user resets it.
class ExpectedScreen : public QObject
{
    Q_OBJECT
public:
    explicit ExpectedScreen(QObject* parent = nullptr);
    ~ExpectedScreen() override;

    // Takes what the link writes from now on, and notes its opens, losses and cut output.
    void follow(link::SerialLink& link);
    // Bytes written whose first reaches the module at firstMs and last at lastMs (ms of a
    // monotonic clock).
    void take(QByteArrayView bytes, qint64 firstMs, qint64 lastMs);
    // Empty, as after the module's power-up, and sure of itself again.
    void reset();
    void addDoubt(Doubt why);

    bool mayBeWrong() const { return m_doubts != 0; }
    bool has(Doubt why) const { return (m_doubts & unsigned(why)) != 0; }
    // Why the screen may be wrong, in the language in use; empty while it may not.
    QString doubtText() const;
    // The model; its display() composes the screen as the emulator's snapshot does.
    const module::ModuleCore& core() const { return *m_core; }

signals:
    // The screen may show something new, or the reasons to doubt it changed.
    void changed();

private:
    void onWrite(link::SerialLink& link, const QByteArray& bytes);

    std::unique_ptr<module::ModuleCore> m_core;
    protocol::Decoder m_decoder;
    QElapsedTimer m_clock;
    qint64 m_lastMs = 0;
    unsigned m_doubts = 0;
};

} // namespace velix::applogic
