// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"
#include "emulator/AnswerLine.h"
#include "emulator/FaultInjector.h"
#include "emulator/LinePacer.h"
#include "emulator/PreciseTimer.h"
#include "protocol/DecodedItem.h"
#include "protocol/Decoder.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>
#include <utility>

class QSocketNotifier;

namespace velix::module {
class ModuleCore;
}

namespace velix::emulator {

// The module's end of a pseudo-terminal. The panel opens slavePath() like any serial
// port; every byte it writes is decoded, handed to the ModuleCore, and the core's answers
// go back the same way. Everything runs on the caller's thread from its event loop.
//
// A pseudo-terminal would hand over any number of bytes at once; a real line carries 10
// bits a byte at its rate. So, unless pacing is switched off, the host takes each byte only
// when it would have crossed a line at the rate the panel set on its side of the terminal
// (read afresh at every look), and answers go back when they would have crossed the other
// way: a download lasts as long as it would on the wire, pauses included. It never waits by
// sleeping or spinning: while bytes are crossing it stops watching the terminal and comes
// back on a timer.
class PtyHost : public QObject
{
    Q_OBJECT

public:
    explicit PtyHost(module::ModuleCore& core, QObject* parent = nullptr);
    ~PtyHost() override;

    // Opens a new pseudo-terminal in raw mode. On failure says why and holds nothing open.
    base::Result<void> start();
    bool isRunning() const { return m_master >= 0; }
    // The device the panel opens, e.g. /dev/pts/3; empty before start().
    QString slavePath() const { return m_slavePath; }
    // Makes linkPath a symbolic link to slavePath(), replacing an older symbolic link there
    // but never any other kind of file. The destructor removes it again.
    base::Result<void> makeLink(const QString& linkPath);
    // Closes both ends: for the panel this is the cable pulled out. A command or download
    // under way is given up and reported, and the link (if any) is removed.
    void stop();

    // Pacing to the line's rate is on from the start; off, bytes are taken as fast as they
    // come (for tests and benchmarks that do not want to wait for the line).
    void setPacing(bool on);
    bool isPacing() const { return m_pacing; }
    // Every byte taken from the terminal since the host was made, decoded or still held.
    qint64 bytesTaken() const { return m_bytesTaken; }
    // Misbehaves on purpose from now on, as the plan says.
    void setFaults(const FaultPlan& plan) { m_faults = FaultInjector(plan); }

signals:
    void itemDecoded(const velix::protocol::DecodedItem& item);
    // Something went wrong with the pseudo-terminal itself (Korean, one line).
    void problem(const QString& message);
    // Something on the line a real module would suffer from, such as the panel's rate and
    // the module's differing (Korean, one line). Decoding goes on regardless.
    void warning(const QString& message);
    // An answer went into the terminal whole (after its line time and any delay).
    void answerSent(const QByteArray& bytes);
    // The line was closed on purpose, as the fault plan asked.
    void hungUp();

private:
    void closeLine(bool report);
    void readMaster();
    int effectiveRate(const std::optional<int>& terminal) const;
    qsizetype lineRoom(int rate, qsizetype wanted);
    void waitForLine(int rate);
    void resumeReading();
    void checkRates(const std::optional<int>& lineRate);
    void expireUnfinished();
    void scheduleExpiry();
    void handle(protocol::DecodedItem item);
    void queueAnswer(const QByteArray& bytes, QString* note);
    void hangUp(protocol::DecodedItem item);
    void removeLink();

    module::ModuleCore& m_core;
    protocol::Decoder m_decoder;
    QElapsedTimer m_clock;
    QTimer m_expiryTimer;
    PreciseTimer m_paceTimer;
    LinePacer m_pacer;
    AnswerLine m_answers;
    FaultInjector m_faults;
    bool m_pacing = true;
    qint64 m_bytesTaken = 0;
    // The terminal's and the module's rates last warned about, so a mismatch is one line.
    std::optional<std::pair<int, int>> m_warnedRates;
    int m_master = -1;
    // Held open by the emulator itself, so the master never reports a hang-up while the
    // panel has the port closed (between two runs of the panel, for instance).
    int m_slave = -1;
    QString m_slavePath;
    QString m_linkPath;
    QSocketNotifier* m_readNotifier = nullptr;
};

} // namespace velix::emulator
