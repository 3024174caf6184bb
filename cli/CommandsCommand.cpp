// SPDX-License-Identifier: MIT
#include "cli/CommandsCommand.h"

#include "base/ProgramStart.h"
#include "base/UiText.h"
#include "protocol/CommandReference.h"

#include <QCommandLineParser>

#include <cstdio>
#include <vector>

namespace velix::cli {

namespace {

using protocol::CommandReference;
using protocol::ParamReference;

// Option name shared by addCommandsOptions, which registers it with the default "text", and
// commandsCommand, which reads it.
const QString kFormat = QStringLiteral("format");

// A table cell: a bar would end it.
QString cell(QString text)
{
    // Each bar becomes \| so that a title or detail containing one stays inside its Markdown cell.
    return text.replace(u'|', QStringLiteral("\\|"));
}

QString code(const QString& text)
{
    return u'`' + text + u'`';
}

// Text as troff prints it: a backslash and a minus as themselves, and a line that would read
// as a request kept as text.
QString troff(QString text)
{
    // The backslash is replaced first; replacing it after the minus would turn each \- just added
    // into \e-.
    text.replace(u'\\', QStringLiteral("\\e")).replace(u'-', QStringLiteral("\\-"));
    // troff reads a line that starts with a dot or an apostrophe as a request, and the zero-width
    // \& in front keeps it as text.
    if (text.startsWith(u'.') || text.startsWith(u'\''))
        text.prepend(QStringLiteral("\\&"));
    return text;
}

// What the reference says after the parameters, labelled as the plain text labels it.
QStringList tailAndAnswer(const CommandReference& command)
{
    QStringList lines;
    // Empty fields add no line, so a command with neither tail nor answer gives an empty list.
    if (!command.tail.isEmpty())
        lines << base::ui("이어서: %1").arg(command.tail);
    if (!command.answer.isEmpty())
        lines << base::ui("답: %1").arg(command.answer);
    return lines;
}

int refuse(const QString& what)
{
    // Delegates to base::refuseOption under the name velix; its return value is the exit status
    // the callers pass back.
    return base::refuseOption(QStringLiteral("velix"), what);
}

void print(const QString& text)
{
    // Writes the UTF-8 bytes as they are and flushes at once, so the text is on stdout before the
    // function returns.
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace

void addCommandsOptions(QCommandLineParser& parser)
{
    // Because of the default "text", commandsCommand always reads a value, and leaving the option
    // out takes the plain-text path.
    parser.addOption({kFormat,
                      base::ui("출력 형식: text (기본), markdown 또는 man (문서와 설명서 "
                               "페이지를 만드는 빌드가 씁니다)."),
                      QStringLiteral("FORMAT"), QStringLiteral("text")});
    parser.addPositionalArgument(QStringLiteral("LETTERS"),
                                 base::ui("명령의 두 글자 (LI, 소문자도 됩니다). 없으면 모든 "
                                          "명령입니다."),
                                 QStringLiteral("[LETTERS...]"));
}

QString markdownReference()
{
    // A header row, then the separator row that makes it a Markdown table. The four columns are
    // letters, title, parameters and example.
    QString text =
        QStringLiteral("| %1 | %2 | %3 | %4 |\n|---|---|---|---|\n")
            .arg(base::ui("명령"), base::ui("하는 일"), base::ui("매개변수"), base::ui("예"));
    for (const CommandReference& command : protocol::commandReference()) {
        QStringList details;
        // Each parameter becomes "`name` values". All the details of one command share one cell,
        // joined by <br>, because a table row cannot hold a newline.
        for (const ParamReference& param : command.params)
            details << code(param.name) + u' ' + param.values;
        details << tailAndAnswer(command);
        text += QStringLiteral("| %1 | %2 | %3 | %4 |\n")
                    .arg(code(command.letters), cell(command.title),
                         cell(details.join(QStringLiteral("<br>"))), code(command.example));
    }
    return text;
}

QString manReference()
{
    QString text;
    for (const CommandReference& command : protocol::commandReference()) {
        QStringList lines;
        for (const ParamReference& param : command.params)
            lines << QStringLiteral("\\fI%1\\fR %2").arg(troff(param.name), troff(param.values));
        for (const QString& line : tailAndAnswer(command))
            lines << troff(line);
        // The label is escaped before arg() puts in the example, so the \fB and \fR added around
        // it are not escaped themselves.
        lines << troff(base::ui("예: %1"))
                     .arg(QStringLiteral("\\fB%1\\fR").arg(troff(command.example)));
        // .TP starts a tagged paragraph whose tag is the bold letters on the next line. .br breaks
        // the body into one line per entry.
        text += QStringLiteral(".TP\n.B %1\n%2\n.br\n%3\n")
                    .arg(command.letters, troff(command.title), lines.join(u"\n.br\n"));
    }
    return text;
}

int commandsCommand(const QCommandLineParser& parser, const QStringList& letters)
{
    const QString format = parser.value(kFormat);
    // markdown and man always print the whole table, so named letters are refused rather than
    // ignored.
    if (format == QLatin1String("markdown") || format == QLatin1String("man")) {
        if (!letters.isEmpty())
            return refuse(base::ui("--format %1 은(는) 모든 명령을 씁니다: 명령의 글자를 빼십시오")
                              .arg(format));
        print(format == QLatin1String("man") ? manReference() : markdownReference());
        return 0;
    }
    // Any format other than text, markdown or man is refused.
    if (format != QLatin1String("text"))
        return refuse(base::ui("--format %1: text, markdown 또는 man 이어야 합니다").arg(format));
    std::vector<CommandReference> chosen;
    for (const QString& named : letters) {
        const protocol::CommandSpec* row = protocol::commandNamed(named);
        // The first unknown name ends the command before anything is printed, so a partly valid
        // list prints nothing.
        if (!row)
            return refuse(
                base::ui("%1: 모듈에 그런 명령이 없습니다 (velix commands 가 모두 보입니다)")
                    .arg(named));
        chosen.push_back(protocol::referenceOf(*row));
    }
    // With no letters, every command is listed in the table's order.
    if (letters.isEmpty())
        chosen = protocol::commandReference();
    QStringList texts;
    for (const CommandReference& command : chosen)
        texts << protocol::formatCommand(command);
    print(texts.join(u'\n'));
    return 0;
}

} // namespace velix::cli
