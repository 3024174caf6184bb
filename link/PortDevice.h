// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace velix::link {

// Why a port could not be opened, or why it went away.
struct PortError
{
    enum class Kind {
        NotFound,     // no such device
        InUse,        // held by another program
        NoPermission, // the user may not open the device
        Lost,         // went away while open (cable pulled, adapter unplugged)
        Other,
    };
    Kind kind = Kind::Other;
    QString detail; // the system's own words, for the curious
};

// The byte pipe under the serial link. The real one wraps QSerialPort; tests put in a
// recording fake. A device reports through signals only and never shows anything.
class PortDevice : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens with 8 data bits, no parity, 1 stop bit, no flow control.
    virtual base::Result<void, PortError> open(const QString& name, qint32 baudRate) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Fails with the system's reason.
    virtual base::Result<void> setBaudRate(qint32 baudRate) = 0;
    // Queues all bytes in one call; returns false when the device refuses them.
    virtual bool write(const QByteArray& bytes) = 0;
    virtual qint64 bytesAvailable() const = 0;
    virtual QByteArray readAll() = 0;
    virtual void clearInput() = 0;
    virtual void clearOutput() = 0;
    // Bytes that write() queued and the device has not yet handed to the system.
    virtual qint64 bytesToWrite() const { return 0; }
    // Returns once the system has put every byte handed to it on the wire (where it can tell:
    // a UART can, a pseudo-terminal cannot).
    virtual void drain() {}

signals:
    void readyRead();
    // The open port went away; the device has closed it already.
    void lost(const velix::link::PortError& error);
};

} // namespace velix::link
