// SPDX-License-Identifier: MIT
#pragma once

#include "BenchTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace velix::bench {

// A drawing script of `lines` lines that covers the screen with lines, circles, boxes,
// ellipses and dots, the same every run; a query last, whose answer says all is drawn.
QByteArray drawingScript(int lines);

// Writes a script file whole; false when it could not.
bool writeScript(const QString& path, const QByteArray& script);

// velix send of a 1,000-line drawing script into the paced emulator at 115200 baud: the
// program's wall time, start to end, against the line time of the script's bytes.
Row cliSend(int runs);

// velix render of a 10,000-line drawing script, start to end, beside the time the emulator
// takes to draw the same bytes (written into velix-emulator --no-pacing as fast as it takes
// them, up to the answer of the last line's query).
Row cliRender(int runs);

// One run of velix that ended with status 0: its wall time from the start to the end, its
// CPU time (user + system, from the system's account of its ended children), both in ms, and
// what it wrote to standard output.
struct VelixRun
{
    double wallMs = 0;
    double cpuMs = 0;
    QString output;
};

// Runs velix with these arguments; nothing when it failed (said on standard error). Its CPU
// time is right only while no other child of this process ends meanwhile.
std::optional<VelixRun> runVelix(const QStringList& arguments);

// The wall time of one run of velix with these arguments, start to end, in ms; nothing when
// it failed (said on standard error).
std::optional<double> timeVelix(const QStringList& arguments);

} // namespace velix::bench
