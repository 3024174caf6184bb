// SPDX-License-Identifier: MIT
#pragma once

#include "link/PortDevice.h"
#include "link/QuietHold.h"
#include "link/ReplyWait.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <chrono>

namespace velix::link {

enum class Direction { Out, In };

// The one serial link to the module: the port and its rate, writes, the clears, the
// wait for reply and the reply buffer. Everything runs on the UI thread and is driven by
// the port's signals and timers; nothing blocks or spins. Problems are reported through
// signals only; what the user sees is decided above.
class SerialLink : public QObject
{
    Q_OBJECT
public:
    // How long the module may take to answer once the bytes before the wait have left.
    static constexpr std::chrono::milliseconds kReplyTimeout{1000};
    // The module's own pause between taking a rate command and listening at the new rate.
    static constexpr std::chrono::milliseconds kBaudPause{40};
    // The most bytes kept while no wait takes them: the receive buffer of the serial control
    // the panel was born with. The identification query does not clear the input, so it still
    // sees what came before it; a device that streams unasked (the wrong device on the port, a
    // noisy line) costs no more than this, and what comes beyond it is read and dropped.
    static constexpr qsizetype kUnreadLimit = 1024;

    enum class InputDuringWait { Blocked, Open };

    // Takes ownership of the device; ports open at baudRate until a rate is chosen.
    SerialLink(PortDevice* device, qint32 baudRate, QObject* parent = nullptr);
    ~SerialLink() override;

    bool open(const QString& name);
    // Opens the first candidate that can be opened; false when none can.
    bool openFirst(const QStringList& candidates);
    void close();
    bool isOpen() const;
    QString portName() const { return m_portName; }
    qint32 baudRate() const { return m_baudRate; }

    // Queues all bytes in one write, nothing added. Sends nothing when no port is open.
    bool write(const QByteArray& bytes);
    void clearInput();
    void clearOutput();

    // The bytes of the last answer taken by a wait; only ever replaced, never cleared.
    const QByteArray& reply() const { return m_reply; }

    // Waits for `count` bytes, the answer's own length, and takes those into the reply
    // buffer; bytes after them stay unread, as if nothing had asked for them. Gives up
    // kReplyTimeout after the bytes written before it have had time to leave the line at the
    // current rate.
    ReplyWait* waitForReply(int count, InputDuringWait input = InputDuringWait::Blocked);

    // Writes the module's rate command, pauses until it has left the line and the module
    // has switched, then changes the open port's rate in place (the port is not closed).
    void chooseBaudRate(qint32 rate, const QByteArray& announce);

    // Time the bytes already written still need on the wire at the current rate.
    std::chrono::milliseconds lineTimeLeft() const;
    // How long the line has stood idle since the last byte written left it; 0 while busy.
    std::chrono::milliseconds lineIdleTime() const;
    // Bytes written that the port has not yet handed to the system; a program that ends after
    // its last write waits for none to be left, then drains the port, or closing it would
    // throw them away.
    qint64 bytesToWrite() const;
    // Returns once the system has put every byte on the wire, where the device can tell.
    void drain();
    // True while bytes written may still be on their way out: a clear would cut them.
    bool outputPending() const;

    // An exchange under way takes the user's input away; counted, so they can nest.
    bool isBusy() const { return m_busy > 0; }
    void beginExchange();
    void endExchange();

    // Holds the link until the module has given up what was left unfinished.
    QuietHold& quietHold() { return m_quietHold; }
    const QuietHold& quietHold() const { return m_quietHold; }

    void setReplyTimeout(std::chrono::milliseconds timeout) { m_replyTimeout = timeout; }
    void setBaudPause(std::chrono::milliseconds pause) { m_baudPause = pause; }

signals:
    void stateChanged(); // opened, closed, lost or a new rate
    void openFailed(const QString& name, const velix::link::PortError& error);
    void lost(const QString& name, const velix::link::PortError& error);
    void writeRefused(); // nothing was sent because no port is open
    void baudRateChosen(qint32 rate);
    void baudRateRefused(qint32 rate, const QString& reason);
    void busyChanged(bool busy);
    void traffic(velix::link::Direction direction, const QByteArray& bytes);
    // Bytes that came beyond kUnreadLimit while nothing asked for them, read and dropped.
    void inputDropped(qsizetype count);
    // Bytes meant for the module may not all have reached the line: a write the device did
    // not take whole, or bytes still leaving that a clear of the output threw away.
    void outputLost();

private:
    friend class ReplyWait;
    void finishWait(ReplyWait* wait, ReplyWait::Outcome outcome);
    void takeInput();
    void serveWaits();
    void applyBaudRate(qint32 rate);
    void onLost(const PortError& error);

    PortDevice* m_device;
    QString m_portName;
    qint32 m_baudRate;
    QByteArray m_reply;
    QByteArray m_unread; // read from the port, not yet taken by a wait
    QList<QPointer<ReplyWait>> m_waits;
    int m_busy = 0;
    std::chrono::milliseconds m_replyTimeout = kReplyTimeout;
    std::chrono::milliseconds m_baudPause = kBaudPause;
    QElapsedTimer m_clock;
    qint64 m_lineFreeAtNs = 0;
    // Last, so it goes first, while the link is still whole.
    QuietHold m_quietHold{*this};
};

} // namespace velix::link
