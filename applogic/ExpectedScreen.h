// SPDX-License-Identifier: MIT
#pragma once

#include "module/ModuleCore.h"
#include "protocol/Decoder.h"

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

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

    // What the link writes is decoded this long after it, in one batch: the port sends a
    // write only once the event loop runs again, and a download's next block must not wait
    // for the model to take in the last one.
    static constexpr int kBatchMs = 20;

    // Takes what the link writes from now on, and notes its opens, losses and cut output.
    void follow(link::SerialLink& link);
    // Bytes written whose first reaches the module at firstMs and last at lastMs (ms of a
    // monotonic clock).
    void take(QByteArrayView bytes, qint64 firstMs, qint64 lastMs);
    // Empty, as after the module's power-up, and sure of itself again. Bytes written before
    // and not yet taken in reached the module before it was switched off: they are dropped.
    void reset();
    void addDoubt(Doubt why);

    // Each of these first takes in what was written (a rate can only be judged then).
    bool mayBeWrong();
    bool has(Doubt why);
    // Why the screen may be wrong, in the language in use; empty while it may not.
    QString doubtText();
    // The model, with everything written so far taken in; its display() composes the screen
    // as the emulator's snapshot does.
    const module::ModuleCore& core();

signals:
    // The screen may show something new, or the reasons to doubt it changed.
    void changed();

private:
    // A write not yet taken in: when its first and last bytes reach the module, and the rate
    // they went at.
    struct Written
    {
        QByteArray bytes;
        qint64 firstMs = 0;
        qint64 lastMs = 0;
        qint32 rate = 0;
    };

    void onWrite(link::SerialLink& link, const QByteArray& bytes);
    void takeWritten();

    std::unique_ptr<module::ModuleCore> m_core;
    protocol::Decoder m_decoder;
    QElapsedTimer m_clock;
    QTimer m_batch;
    std::vector<Written> m_written;
    qint64 m_lastMs = 0;
    unsigned m_doubts = 0;
};

} // namespace velix::applogic
