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
// the file in a write of its own, a slice per turn of the event loop, so the window keeps
// painting while a large file goes out. Like any exchange it holds the user's input until
// the last byte is written.
class DirectLoadRun : public QObject
{
    Q_OBJECT
public:
    DirectLoadRun(link::SerialLink& link, QByteArray head, QByteArray file,
                  QObject* parent = nullptr);

    void start();

signals:
    // How many of the file's bytes have been written, of all of them.
    void progress(qsizetype sent, qsizetype total);
    // The file's bytes written in all: fewer than its size when the port was lost.
    void finished(qsizetype sent);

private:
    void sendSlice();
    void finish();

    link::SerialLink& m_link;
    link::ExchangeHold m_hold;
    QByteArray m_head;
    QByteArray m_file;
    qsizetype m_sent = 0;
};

} // namespace velix::bitmap
