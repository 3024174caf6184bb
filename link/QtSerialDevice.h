// SPDX-License-Identifier: MIT
#pragma once

#include "link/DeviceLock.h"
#include "link/PortDevice.h"

#include <QSerialPort>

namespace velix::link {

// The real serial port. It absorbs the faults of QSerialPort 6.4: a hang-up comes as
// ReadError (not ResourceError) and is then raised again and again in a busy loop, so the
// first read, write or resource error closes the port at once and reports it lost.
class QtSerialDevice final : public PortDevice
{
    Q_OBJECT
public:
    explicit QtSerialDevice(QObject* parent = nullptr);

    base::Result<void, PortError> open(const QString& name, qint32 baudRate) override;
    void close() override;
    bool isOpen() const override;
    base::Result<void> setBaudRate(qint32 baudRate) override;
    bool write(const QByteArray& bytes) override;
    qint64 bytesAvailable() const override;
    QByteArray readAll() override;
    void clearInput() override;
    void clearOutput() override;
    qint64 bytesToWrite() const override { return m_port.bytesToWrite(); }
    void drain() override;

    // Asks the driver of the open device `fd` to hand on each byte as it comes. Many USB
    // adapters otherwise hold what they received up to their latency timer (16 ms), which each
    // answer of the module pays in full. True when the flag is set; a driver or a
    // pseudo-terminal that has no such flag changes nothing.
    static bool requestLowLatency(int fd);

private:
    void onError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    DeviceLock m_lock;
};

} // namespace velix::link
