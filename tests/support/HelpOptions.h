// SPDX-License-Identifier: MIT
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The option names a program's --help lists: "-h, --help" gives -h and --help. Descriptions
// that wrap start far to the right, so only lines indented by two blanks name options.
inline QStringList helpOptions(const QString& help)
{
    static const QRegularExpression optionLine(QStringLiteral("^  (-\\S.*?)(?:\\s{2,}|$)"));
    QStringList names;
    for (const QString& line : help.split(u'\n')) {
        const QRegularExpressionMatch match = optionLine.match(line);
        if (!match.hasMatch())
            continue;
        for (const QString& spelling : match.captured(1).split(QStringLiteral(", ")))
            names << spelling.section(u' ', 0, 0);
    }
    return names;
}
