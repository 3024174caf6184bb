// SPDX-License-Identifier: MIT
#include "BenchTable.h"

#include <algorithm>
#include <cstdio>

namespace velix::bench {

// Takes the list by value, so the sort never reorders the caller's samples. For {3, 1, 2} the
// sorted middle is index 1, giving 2; for {4, 1, 3, 2}, sorted to 1, 2, 3, 4, it is (2 + 3) / 2 =
// 2.5.
double median(QList<double> samples)
{
    if (samples.isEmpty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const qsizetype middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

// The reason goes to standard error as "measure: why" right away. It also fills the value cell
// after a fixed prefix, with met false, so a failed measure still has its own row.
Row failedRow(const QString& measure, const QString& goal, const QString& why)
{
    note(measure + QStringLiteral(": ") + why);
    return {measure, QStringLiteral("측정 실패: ") + why, goal, false};
}

void note(const QString& line)
{
    // The line is flushed at once so progress shows when it happens, even when standard error is
    // piped.
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

namespace {

// Column widths in characters, so that the table lines up in a terminal and in Markdown.
QString cell(const QString& text, qsizetype width)
{
    return text.leftJustified(width, u' ');
}

} // namespace

void printTable(const QList<Row>& rows)
{
    QList<QStringList> lines{{QStringLiteral("measure"), QStringLiteral("value"),
                              QStringLiteral("goal"), QStringLiteral("met")}};
    for (const Row& row : rows)
        lines.append({row.measure, row.value, row.goal,
                      row.met ? QStringLiteral("yes") : QStringLiteral("no")});
    // The widest cell of each column, the heading included. The "met" column is never narrower
    // than 3, from "met" and "yes".
    QList<qsizetype> widths(4, 0);
    for (const QStringList& line : std::as_const(lines)) {
        for (int c = 0; c < 4; ++c)
            widths[c] = std::max(widths[c], line[c].size());
    }
    // Printed as a Markdown table, which reads as well in a terminal as in docs/benchmarks.md.
    auto print = [](const QString& text) { std::printf("%s\n", text.toUtf8().constData()); };
    auto join = [&](const QStringList& line) {
        QString text = QStringLiteral("|");
        for (int c = 0; c < 4; ++c)
            text += QStringLiteral(" ") + cell(line[c], widths[c]) + QStringLiteral(" |");
        return text;
    };
    print(join(lines.first()));
    // The rule under the heading has each column's width plus 2 dashes, for the space on either
    // side of the cell. A width of 5 gives "-------|".
    QString rule = QStringLiteral("|");
    for (int c = 0; c < 4; ++c)
        rule += QString(widths[c] + 2, u'-') + QStringLiteral("|");
    print(rule);
    for (qsizetype i = 1; i < lines.size(); ++i)
        print(join(lines[i]));
    std::fflush(stdout);
}

} // namespace velix::bench
