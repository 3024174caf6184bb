// SPDX-License-Identifier: MIT
#include "FakePortDevice.h"

#include <QTimer>

bool FakePortDevice::open(const QString& name, qint32 rate, velix::link::PortError* error)
{
    if (missingPorts.contains(name)) {
        if (error)
            *error = {velix::link::PortError::Kind::NotFound, QStringLiteral("No such file")};
        return false;
    }
    ++openCount;
    baudRate = rate;
    m_open = true;
    return true;
}

bool FakePortDevice::setBaudRate(qint32 rate, QString* reason)
{
    if (refusedRates.contains(rate)) {
        if (reason)
            *reason = QStringLiteral("Invalid argument");
        return false;
    }
    baudRate = rate;
    rateChanges << rate;
    return true;
}

bool FakePortDevice::write(const QByteArray& bytes)
{
    writes << bytes;
    if (onWrite)
        onWrite(bytes);
    return true;
}

QByteArray FakePortDevice::readAll()
{
    return std::exchange(m_input, {});
}

void FakePortDevice::feed(const QByteArray& bytes)
{
    m_input += bytes;
    QTimer::singleShot(0, this, &PortDevice::readyRead);
}

void FakePortDevice::unplug()
{
    m_open = false;
    ++closeCount;
    emit lost({velix::link::PortError::Kind::Lost, QStringLiteral("Input/output error")});
}
