// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

namespace velix::bench {

// One line of the table: what was measured, the figure seen, the goal, and whether it was met.
struct Row
{
    QString measure;
    QString value;
    QString goal;
    bool met = false;
};

// The middle of the samples (the mean of the two middle ones for an even count); 0 for none.
double median(QList<double> samples);

// A row for a measure that could not be taken, saying why (also on standard error).
Row failedRow(const QString& measure, const QString& goal, const QString& why);

// Progress on standard error, so a run of a few minutes shows where it is.
void note(const QString& line);

// The rows as one aligned table on standard output, with a heading line.
void printTable(const QList<Row>& rows);

} // namespace velix::bench
