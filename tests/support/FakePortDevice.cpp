// SPDX-License-Identifier: MIT
#include "FakePortDevice.h"

#include <QTimer>

velix::base::Result<void, velix::link::PortError> FakePortDevice::open(const QString& name,
                                                                       qint32 rate)
{
    // A name in missingPorts fails as NotFound before anything changes, so openCount, baudRate and
    // the open state stay as they were.
    if (missingPorts.contains(name))
        return velix::base::fail(velix::link::PortError{velix::link::PortError::Kind::NotFound,
                                                        QStringLiteral("No such file")});
    ++openCount;
    baudRate = rate;
    m_open = true;
    return {};
}

velix::base::Result<void> FakePortDevice::setBaudRate(qint32 rate)
{
    // A refused rate leaves baudRate and rateChanges untouched, so a test can tell that nothing
    // was applied.
    if (refusedRates.contains(rate))
        return velix::base::fail(QStringLiteral("Invalid argument"));
    baudRate = rate;
    rateChanges << rate;
    return {};
}

bool FakePortDevice::write(const QByteArray& bytes)
{
    if (refuseWrites)
        return false;
    writes << bytes;
    // The write is recorded first, and onWrite then runs before write returns, so whatever it
    // feeds is already buffered for the panel's next read.
    if (onWrite)
        onWrite(bytes);
    return true;
}

QByteArray FakePortDevice::readAll()
{
    // Hands over everything fed so far and empties the buffer, so each fed byte is read exactly
    // once.
    return std::exchange(m_input, {});
}

void FakePortDevice::feed(const QByteArray& bytes)
{
    m_input += bytes;
    // readyRead is queued through the event loop rather than emitted here, so feed returns first,
    // and several feeds made before the loop turns arrive in one readAll.
    QTimer::singleShot(0, this, &PortDevice::readyRead);
}

void FakePortDevice::unplug()
{
    m_open = false;
    ++closeCount;
    emit lost({velix::link::PortError::Kind::Lost, QStringLiteral("Input/output error")});
}
