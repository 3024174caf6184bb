// SPDX-License-Identifier: MIT
// Every row of the command table holds each fact the rest of the program reads from it: the
// packet, the model, the monitor line, the script language and the panels all take a command's
// facts from its row alone.
#include "WhyNot.h"
#include "base/Language.h"
#include "base/UiText.h"
#include "protocol/CommandTable.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <algorithm>

using namespace velix::protocol;
using velix::base::Language;

namespace {

bool isAscii(const char* text)
{
    return std::all_of(text, text + qstrlen(text), [](char c) { return uchar(c) < 0x80; });
}

// The facts a row lacks or gets wrong, one sentence each; empty for a complete row.
QStringList rowProblems(const CommandSpec& row)
{
    QStringList problems;
    for (char c : row.letters) {
        if (c < 'A' || c > 'Z')
            problems << QStringLiteral("letters are not two capitals");
    }
    if (!row.title || !*row.title)
        problems << QStringLiteral("no title");
    // What the example says is checked against the script reader in test_command_reference.
    if (!row.example || !*row.example)
        problems << QStringLiteral("no example");
    QSet<QString> names;
    static const QRegularExpression nameForm(QStringLiteral("^[a-z][a-z0-9]*$"));
    for (const ParamSpec& param : row.params) {
        const QString name = QString::fromLatin1(param.name ? param.name : "");
        if (!nameForm.match(name).hasMatch())
            problems << QStringLiteral("parameter without a name");
        else if (names.contains(name))
            problems << QStringLiteral("two parameters named %1").arg(name);
        names << name;
        const Range kind = rangeOf(param.kind);
        const Range range = param.range();
        if (range.lo > range.hi || range.lo < kind.lo || range.hi > kind.hi)
            problems << QStringLiteral("%1's range is not inside its kind's").arg(name);
    }
    // Each parameter shows in the log line once, in the wording's own place.
    const QString wording = QString::fromUtf8(row.logFormat ? row.logFormat : "");
    if (!row.params.empty() && wording.isEmpty())
        problems << QStringLiteral("no log wording");
    for (size_t i = 1; i <= row.params.size() + 1; ++i) {
        const int uses =
            int(wording.count(QRegularExpression(QStringLiteral("%%1(?!\\d)").arg(i))));
        if (i <= row.params.size() && uses != 1)
            problems
                << QStringLiteral("the log wording shows parameter %1 %2 times").arg(i).arg(uses);
        if (i > row.params.size() && uses != 0)
            problems << QStringLiteral("the log wording has %%1 beyond the parameters").arg(i);
    }
    const bool answers = row.answer.kind != AnswerKind::None;
    if (answers != (row.answer.bytes > 0))
        problems << QStringLiteral("an answer without its length or kind");
    if (answers && row.tail != Tail::None)
        problems << QStringLiteral("a query with a tail");
    return problems;
}

CommandSpec goodRow()
{
    return {CommandId::Line,
            {'L', 'I'},
            "선",
            "LI 1 2",
            {{ParamKind::Word, "x1"}, {ParamKind::Word, "y1"}},
            "(%1,%2)"};
}

} // namespace

class TestCommandTable : public QObject
{
    Q_OBJECT
private slots:
    void everyRowComplete();
    void lettersOnce();
    void missingFactCaught_data();
    void missingFactCaught();
    void titlesAndWordingsTranslated();
};

void TestCommandTable::everyRowComplete()
{
    for (const CommandSpec& row : commandTable()) {
        const QStringList problems = rowProblems(row);
        QVERIFY2(problems.isEmpty(), qPrintable(QString::fromLatin1(row.key().data(), 2) +
                                                QStringLiteral(": ") + problems.join(u"; ")));
    }
}

void TestCommandTable::lettersOnce()
{
    QSet<QString> seen;
    for (const CommandSpec& row : commandTable()) {
        const QString letters = QString::fromLatin1(row.key().data(), 2);
        QVERIFY2(!seen.contains(letters), qPrintable(letters));
        seen << letters;
        QCOMPARE(findCommand(row.letters[0], row.letters[1]), &row);
    }
}

// The check itself: a row with one fact taken away or spoiled is caught, by the fact's name.
void TestCommandTable::missingFactCaught_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("problem");
    QTest::newRow("complete") << 0 << QString();
    QTest::newRow("no title") << 1 << "no title";
    QTest::newRow("no log wording") << 2 << "no log wording";
    QTest::newRow("unnamed parameter") << 3 << "parameter without a name";
    QTest::newRow("name twice") << 4 << "two parameters named x1";
    QTest::newRow("wording skips one") << 5 << "shows parameter 2 0 times";
    QTest::newRow("wording beyond") << 6 << "%3 beyond the parameters";
    QTest::newRow("answer without length") << 7 << "an answer without its length or kind";
    QTest::newRow("range outside kind") << 8 << "y1's range is not inside its kind's";
    QTest::newRow("not letters") << 9 << "letters are not two capitals";
    QTest::newRow("no example") << 10 << "no example";
}

void TestCommandTable::missingFactCaught()
{
    QFETCH(int, fault);
    QFETCH(QString, problem);
    CommandSpec row = goodRow();
    switch (fault) {
    case 1:
        row.title = "";
        break;
    case 2:
        row.logFormat = "";
        break;
    case 3:
        row.params[1].name = "";
        break;
    case 4:
        row.params[1].name = "x1";
        break;
    case 5:
        row.logFormat = "(%1)";
        break;
    case 6:
        row.logFormat = "(%1,%2) %3";
        break;
    case 7:
        row.answer = {0, AnswerKind::FreeSpace};
        break;
    case 8:
        row.params[1].narrowed = Range{-1, 10};
        break;
    case 9:
        row.letters = {'l', 'i'};
        break;
    case 10:
        row.example = "";
        break;
    }
    const QStringList problems = rowProblems(row);
    if (problem.isEmpty())
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; ")));
    else
        QVERIFY2(problems.join(u"; ").contains(problem), qPrintable(problems.join(u"; ")));
}

// A title or wording in Korean reads in English with --lang en; one already in English (the
// module's own names such as "LOGICAL PUSH", or "(%1,%2)") stays as it is.
void TestCommandTable::titlesAndWordingsTranslated()
{
    const auto english = Language::install(QStringLiteral("en"));
    QVERIFY2(english, qPrintable(whyNot(english)));
    QStringList untranslated;
    for (const CommandSpec& row : commandTable()) {
        for (const char* text : {row.title, row.logFormat}) {
            if (!isAscii(text) && velix::base::ui(text) == QString::fromUtf8(text))
                untranslated << QString::fromUtf8(text);
        }
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u", ")));
    QVERIFY(Language::install(QStringLiteral("ko")));
}

QTEST_GUILESS_MAIN(TestCommandTable)
#include "test_command_table.moc"
