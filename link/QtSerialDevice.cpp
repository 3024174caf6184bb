// SPDX-License-Identifier: MIT
#include "link/QtSerialDevice.h"

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif
#ifdef Q_OS_UNIX
#include <termios.h>
#endif

namespace velix::link {

// Wraps QSerialPort as the link's byte pipe. open() takes the device lock, sets 8 data bits, no
// parity, one stop bit and no flow control, opens the port and asks for low latency; on failure it
// maps QSerialPort's error to a PortError and gives the lock back. close() always releases the
// lock, so the lock is held only while the port is open. A read, write or resource error on an
// open port closes it and emits lost.
QtSerialDevice::QtSerialDevice(QObject* parent) : PortDevice(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &PortDevice::readyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialDevice::onError);
}

base::Result<void, PortError> QtSerialDevice::open(const QString& name, qint32 baudRate)
{
    close();
    // The lock is taken before any setting reaches the device, so a device another panel holds is
    // refused before its rate or mode changes; close() above has already given back any earlier
    // lock.
    if (base::Result<void, PortError> locked = m_lock.take(name); !locked)
        return locked;
    m_port.setPortName(name);
    m_port.setBaudRate(baudRate);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (m_port.open(QIODevice::ReadWrite)) {
        m_port.clearError();
        // The result is ignored: a pseudo-terminal or a driver without the flag works just as well
        // without it.
        requestLowLatency(int(m_port.handle()));
        return {};
    }
    PortError error;
    switch (m_port.error()) {
    case QSerialPort::DeviceNotFoundError:
        error.kind = PortError::Kind::NotFound;
        break;
    case QSerialPort::PermissionError:
        error.kind = PortError::Kind::InUse;
        break;
    default:
        error.kind = PortError::Kind::Other;
        break;
    }
    error.detail = m_port.errorString();
    m_port.clearError();
    // A failed open keeps neither an error state nor the lock.
    m_lock.release();
    return base::fail(error);
}

void QtSerialDevice::drain()
{
#ifdef Q_OS_UNIX
    // tcdrain blocks the calling thread until the output has left the line.
    if (m_port.isOpen())
        ::tcdrain(int(m_port.handle()));
#endif
}

void QtSerialDevice::close()
{
    if (m_port.isOpen())
        m_port.close();
    m_lock.release();
}

bool QtSerialDevice::requestLowLatency([[maybe_unused]] int fd)
{
#ifdef Q_OS_LINUX
    serial_struct serial = {};
    if (::ioctl(fd, TIOCGSERIAL, &serial) != 0)
        return false;
    // Already set, so nothing is written back to the driver.
    if (serial.flags & ASYNC_LOW_LATENCY)
        return true;
    serial.flags |= ASYNC_LOW_LATENCY;
    return ::ioctl(fd, TIOCSSERIAL, &serial) == 0;
#else
    return false;
#endif
}

bool QtSerialDevice::isOpen() const
{
    return m_port.isOpen();
}

base::Result<void> QtSerialDevice::setBaudRate(qint32 baudRate)
{
    // Changes the rate of the open port in place; the port is not closed.
    if (m_port.setBaudRate(baudRate))
        return {};
    const QString reason = m_port.errorString();
    m_port.clearError();
    return base::fail(reason);
}

bool QtSerialDevice::write(const QByteArray& bytes)
{
    // A partial write counts as a refusal.
    return m_port.write(bytes) == bytes.size();
}

qint64 QtSerialDevice::bytesAvailable() const
{
    return m_port.bytesAvailable();
}

QByteArray QtSerialDevice::readAll()
{
    return m_port.readAll();
}

void QtSerialDevice::clearInput()
{
    m_port.clear(QSerialPort::Input);
}

void QtSerialDevice::clearOutput()
{
    m_port.clear(QSerialPort::Output);
}

void QtSerialDevice::onError(QSerialPort::SerialPortError error)
{
    if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError &&
        error != QSerialPort::WriteError)
        return;
    // Once the port is closed here, repeats of the error stop at this check, so lost is emitted
    // once per open.
    if (!m_port.isOpen())
        return;
    // The text is read before close() and clearError() can replace it.
    const QString detail = m_port.errorString();
    close();
    m_port.clearError();
    emit lost({PortError::Kind::Lost, detail});
}

} // namespace velix::link
