// SPDX-License-Identifier: MIT
#pragma once

#include "emulator/PreciseTimer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>

class QSocketNotifier;

namespace velix::emulator {

// The module's sending side of the line: each answer goes into the terminal when it has
// crossed the line (its own line time after the one before it has), and a delay can hold
// it back further. Bytes the terminal cannot take yet wait for it to have room.
class AnswerLine : public QObject
{
    Q_OBJECT
public:
    // Answers are a few bytes each; more than this waiting means the panel stopped reading,
    // and holding more would only grow without end.
    static constexpr qsizetype kMaxWaitingBytes = 4096;

    explicit AnswerLine(QObject* parent = nullptr);

    // Writes to fd from now on (the terminal's master side).
    void attach(int fd);
    // Forgets every answer not yet written and stops writing (the line was closed).
    void detach();

    // Sends bytes once delayNs has passed and they have crossed the line after the answers
    // before them, lineNs taking them across. False, and nothing queued, when the panel has
    // left more than kMaxWaitingBytes unread.
    bool send(const QByteArray& bytes, qint64 lineNs, qint64 delayNs);

signals:
    // An answer went into the terminal whole.
    void written(const QByteArray& bytes);
    // The terminal refused an answer (Korean, one line); it is dropped.
    void problem(const QString& message);

private:
    struct Answer
    {
        qint64 dueNs;
        QByteArray bytes;
        qsizetype sent = 0;
    };

    void writeDue();
    qsizetype waitingBytes() const;

    int m_fd = -1;
    QElapsedTimer m_clock;
    PreciseTimer m_timer;
    QSocketNotifier* m_writable = nullptr;
    QList<Answer> m_queue;
    qint64 m_lineFreeAtNs = 0;
};

} // namespace velix::emulator
