// SPDX-License-Identifier: MIT
#include "cli/Arguments.h"

#include <QCommandLineParser>

#include <utility>

namespace velix::cli {

namespace {

// The long options of velix that take a value, as "--name".
bool takesValue(const QString& argument)
{
    // Exact matches only: a form like "--port=/dev/x" is not in the list, so sourcesOf treats it
    // as a lone option and does not skip the argument after it.
    static const QStringList valued = {QStringLiteral("--port"), QStringLiteral("--baud"),
                                       QStringLiteral("--lang"), QStringLiteral("--scale")};
    return valued.contains(argument);
}

// count is the 1-based position of the line among the -e lines, so the second -e of a command line
// gets 2.
ScriptSource lineSource(const QString& line, int count)
{
    return {ScriptSource::Kind::Line, line, count};
}

ScriptSource fileSource(const QString& name)
{
    // A lone "-" names standard input. Both kinds store 1 where lineSource stores the -e number.
    return name == QLatin1String("-") ? ScriptSource{ScriptSource::Kind::StandardInput, name, 1}
                                      : ScriptSource{ScriptSource::Kind::File, name, 1};
}

} // namespace

QString commandOf(const QStringList& arguments)
{
    // Index 0 is the program name, so the scan starts at 1.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // --lang uses the next argument, so "velix --lang ko send" yields "send" and not "ko".
        if (argument == QLatin1String("--lang"))
            ++i;
        else if (!argument.startsWith(u'-') || argument == QLatin1String("-"))
            return argument;
    }
    // An empty string comes back when only options follow the program name, or nothing does.
    return {};
}

std::vector<ScriptSource> sourcesOf(const QStringList& arguments, const QCommandLineParser& parser)
{
    std::vector<ScriptSource> walked;
    QStringList lines, files;
    bool optionsEnded = false;
    bool commandSeen = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // After "--" every argument is positional, and a lone "-" is positional anywhere.
        if (optionsEnded || !a.startsWith(u'-') || a == QLatin1String("-")) {
            files << a;
            // The first positional argument is the command itself.
            if (std::exchange(commandSeen, true))
                walked.push_back(fileSource(a));
        } else if (a == QLatin1String("--")) {
            optionsEnded = true;
        } else if (a == QLatin1String("-e") || a.startsWith(QLatin1String("-e"))) {
            // "-eTEXT" and "-e=TEXT" take the rest of the argument (from offset 2 or 3), and a
            // bare "-e" takes the next argument. A bare "-e" at the end gives an empty line.
            const QString line = a.size() > 2 ? a.mid(a.startsWith(QLatin1String("-e=")) ? 3 : 2)
                                 : i + 1 < arguments.size() ? arguments.at(++i)
                                                            : QString();
            lines << line;
            walked.push_back(lineSource(line, int(lines.size())));
        } else if (takesValue(a) || a == QLatin1String("-o")) {
            // Skips the option's value, so a port path such as /dev/ttyUSB0 is not read as a
            // script file.
            ++i;
        }
    }
    // mid(1) drops the command, to compare with files.mid(1) below.
    const QStringList parsedFiles = parser.positionalArguments().mid(1);
    const QStringList parsedLines = parser.optionNames().contains(QStringLiteral("e"))
                                        ? parser.values(QStringLiteral("e"))
                                        : QStringList();
    if (files.mid(1) == parsedFiles && lines == parsedLines)
        return walked;
    // Otherwise the parser's reading is used: every -e line numbered from 1, then the files.
    std::vector<ScriptSource> sources;
    for (qsizetype n = 0; n < parsedLines.size(); ++n)
        sources.push_back(lineSource(parsedLines.at(n), int(n + 1)));
    for (const QString& file : parsedFiles)
        sources.push_back(fileSource(file));
    return sources;
}

} // namespace velix::cli
