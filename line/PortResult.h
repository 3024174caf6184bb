// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace velix::line {

// How one port's run of a script ended, as the operator's result line, the JSON report and the
// JUnit report tell it.
struct PortResult
{
    // The port as named on the command line or found by a pattern ("/dev/ttyUSB0").
    QString port;
    // Its name under /dev/serial/by-id, which names the adapter rather than the order it was
    // plugged in; empty when it has none.
    QString byId;
    // The module's number in this velix run, from 1: a run with --wait-for-ports counts on
    // through its rounds.
    int unit = 0;
    QDateTime start;
    QDateTime end;
    bool ok = false;
    // Why it failed, in the panel's words; empty when ok.
    QString failure;
    // Each query's answer in one line, in the order asked: "RF 4096", "ID V 2.1".
    QStringList answers;
    // Bytes handed to the port for the module.
    qint64 bytesSent = 0;

    qint64 milliseconds() const { return start.msecsTo(end); }
};

} // namespace velix::line
