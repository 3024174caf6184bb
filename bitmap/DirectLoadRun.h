// SPDX-License-Identifier: MIT
#pragma once

#include "link/ExchangeHold.h"

#include <QByteArray>
#include <QObject>

namespace velix::link {
class SerialLink;
}

namespace velix::bitmap {

// Sends a direct load: the head in a write of three bytes and one of five, then every byte of
// the file in a write of its own, in slices that keep a little ahead of the line, so the window
// keeps painting while a large file goes out and a stop takes effect at once. Like any exchange it
// holds the user's input until the last byte has left the line. It starts once the link is no
// longer held for the module to give something up, so its head is not taken as the rest of that.
class DirectLoadRun : public QObject
{
    Q_OBJECT
public:
    DirectLoadRun(link::SerialLink& link, QByteArray head, QByteArray file,
                  QObject* parent = nullptr);

    void start();
    // Ends the load at once: what is written goes out, nothing more, and the link is held
    // until the module has given up waiting for the rest of the picture.
    void stop();
    // After a stop: the bytes of the picture the module still waits for.
    bool wasStopped() const { return m_stopped; }
    qsizetype moduleExpects() const { return m_expected; }

signals:
    // How many of the file's bytes have been written, of all of them.
    void progress(qsizetype sent, qsizetype total);
    // The file's bytes written in all, once they have left the line: fewer than its size when
    // the port was lost or the load stopped.
    void finished(qsizetype sent);

private:
    void sendSlice();
    void awaitLine();
    void finish();

    link::SerialLink& m_link;
    link::ExchangeHold m_hold;
    QByteArray m_head;
    QByteArray m_file;
    qsizetype m_sent = 0;
    bool m_headSent = false;
    bool m_stopped = false;
    bool m_finished = false;
    qsizetype m_expected = 0;
};

} // namespace velix::bitmap
