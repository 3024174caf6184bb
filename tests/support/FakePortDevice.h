// SPDX-License-Identifier: MIT
#pragma once

#include "link/PortDevice.h"

#include <QList>
#include <QSet>

#include <functional>

// A port that records every write, answers what the test feeds it, refuses the rates the
// test names and can be unplugged.
class FakePortDevice : public velix::link::PortDevice
{
    Q_OBJECT
public:
    using PortDevice::PortDevice;

    velix::base::Result<void, velix::link::PortError> open(const QString& name,
                                                           qint32 baudRate) override;
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    velix::base::Result<void> setBaudRate(qint32 baudRate) override;
    bool write(const QByteArray& bytes) override;
    qint64 bytesAvailable() const override { return m_input.size(); }
    QByteArray readAll() override;
    void clearInput() override { m_input.clear(); }
    void clearOutput() override { ++clearOutputCount; }

    // What the module sends; readyRead follows from the event loop.
    void feed(const QByteArray& bytes);
    void unplug();

    // The module's side, told of each write as the panel makes it, before the panel goes on:
    // what it feeds from here is there for the panel's next read even while its writes are
    // still queued.
    std::function<void(const QByteArray&)> onWrite;

    QList<QByteArray> writes;  // each write as it came
    QList<qint32> rateChanges; // each rate set on the open port
    QSet<qint32> refusedRates;
    QSet<QString> missingPorts;
    bool refuseWrites = false; // as a device that does not take a write whole
    int openCount = 0;
    int closeCount = 0;
    int clearOutputCount = 0;
    qint32 baudRate = 0;

    QByteArray written() const { return writes.join(); }

private:
    bool m_open = false;
    QByteArray m_input;
};
