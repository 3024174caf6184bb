// SPDX-License-Identifier: MIT
// The command reference against the table and against the script reader: every row in both
// languages, every example read as velix send reads it, every parameter's values as a script
// takes them; velix commands as a user runs it; docs/commands.md as the table writes it.
#include "BmpFixture.h"
#include "VelixRun.h"
#include "WhyNot.h"
#include "base/Language.h"
#include "base/UiText.h"
#include "cli/ScriptSources.h"
#include "protocol/CommandReference.h"
#include "protocol/Script.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using namespace velix::protocol;
using velix::base::Language;

namespace {

bool hasHangul(const QString& text)
{
    return text.contains(QRegularExpression(QStringLiteral("[\\x{AC00}-\\x{D7A3}]")));
}

QString lettersOf(const CommandSpec& row)
{
    return QString::fromLatin1(row.key().data(), 2);
}

// What velix commands prints for these commands, in the language installed here.
QString printed(const QStringList& letters)
{
    QStringList texts;
    for (const QString& key : letters)
        texts << formatCommand(referenceOf(*commandNamed(key)));
    return texts.join(u'\n');
}

QStringList allLetters()
{
    QStringList letters;
    for (const CommandSpec& row : commandTable())
        letters << lettersOf(row);
    return letters;
}

// The line of docs/commands.md under which the generated reference stands.
const QString kMarker = QStringLiteral(
    "<!-- The reference below is written by `velix commands --lang en --format markdown`. -->");

} // namespace

class TestCommandReference : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QVERIFY(Language::install(QStringLiteral("ko"))); }
    void everyRow_data();
    void everyRow();
    void examplesReadAsVelixSendReadsThem();
    void valuesAsAScriptTakesThem();
    void velixCommands_data();
    void velixCommands();
    void documentationMatchesTable();
};

void TestCommandReference::everyRow_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Korean") << QStringLiteral("ko");
    QTest::newRow("English") << QStringLiteral("en");
}

// Each row's facts, and nothing of the other language: a reference text left untranslated
// shows as Hangul in the English one.
void TestCommandReference::everyRow()
{
    QFETCH(QString, language);
    const auto installed = Language::install(language);
    QVERIFY2(installed, qPrintable(whyNot(installed)));
    const std::vector<CommandReference> all = commandReference();
    QCOMPARE(all.size(), commandTable().size());
    for (const CommandSpec& row : commandTable()) {
        const CommandReference& reference = all[size_t(row.id)];
        const QString text = formatCommand(reference);
        const QString where = lettersOf(row) + QStringLiteral(":\n") + text;
        QCOMPARE(reference.id, row.id);
        QVERIFY2(text.startsWith(lettersOf(row) + QStringLiteral("  ") +
                                 velix::base::ui(row.title) + u'\n'),
                 qPrintable(where));
        QCOMPARE(reference.params.size(), row.params.size());
        for (size_t i = 0; i < row.params.size(); ++i) {
            const ParamReference& param = reference.params[i];
            QCOMPARE(param.name, QLatin1String(row.params[i].name));
            QCOMPARE(param.range.lo, row.params[i].range().lo);
            QCOMPARE(param.range.hi, row.params[i].range().hi);
            const QRegularExpression line(
                QStringLiteral("\n    %1 +%2\n")
                    .arg(param.name, QRegularExpression::escape(param.values)));
            QVERIFY2(line.match(text).hasMatch(), qPrintable(where));
        }
        QCOMPARE(reference.tail.isEmpty(), row.tail == Tail::None);
        QCOMPARE(reference.answer.isEmpty(), row.answer.kind == AnswerKind::None);
        QVERIFY2(reference.answer.isEmpty() || text.contains(QString::number(row.answer.bytes)),
                 qPrintable(where));
        QCOMPARE(reference.example, QString::fromUtf8(row.example));
        QVERIFY2(text.endsWith(u' ' + reference.example + u'\n'), qPrintable(where));
        if (language == QLatin1String("en"))
            QVERIFY2(!hasHangul(text), qPrintable(where));
        else
            QVERIFY2(text.contains(QStringLiteral("\n    예: ")), qPrintable(where));
    }
}

// Every example goes through the check velix send makes before sending, and comes out as the
// row's command: the reference can show no line velix send refuses. The load line names a
// picture, which lies in the folder the line is read from.
void TestCommandReference::examplesReadAsVelixSendReadsThem()
{
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("logo.bmp")), bmp(16, 8)));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    for (const CommandSpec& row : commandTable()) {
        const QString example = QString::fromUtf8(row.example);
        const auto checked =
            velix::cli::checkScripts({{velix::cli::ScriptSource::Kind::Line, example, 1}});
        QVERIFY2(checked, qPrintable(example + QStringLiteral(": ") + whyNot(checked)));
        QCOMPARE(checked->items.size(), size_t(1));
        QVERIFY2(checked->items.front().command == &row, qPrintable(example));
        QCOMPARE(checked->items.front().values.size(),
                 row.tail == Tail::ZeroTerminatedText ? size_t(0) : row.params.size());
    }
    QVERIFY(QDir::setCurrent(before));
}

// The values the reference gives each parameter are the ones a script takes: the ends of its
// range read, one past either end is refused naming the parameter; where it lists the values
// (the rates), every value of the range reads exactly when it is listed.
void TestCommandReference::valuesAsAScriptTakesThem()
{
    for (const CommandSpec& row : commandTable()) {
        if (row.params.empty())
            continue;
        const CommandReference reference = referenceOf(row);
        QStringList words = reference.example.split(u' ');
        const qsizetype first = words.size() - qsizetype(row.params.size());
        QVERIFY2(first >= 1, qPrintable(reference.example));
        for (size_t i = 0; i < row.params.size(); ++i) {
            const ParamReference& param = reference.params[i];
            std::vector<int> tried = {param.range.lo - 1, param.range.lo, param.range.hi,
                                      param.range.hi + 1};
            if (!param.only.empty()) {
                tried.clear();
                for (int v = param.range.lo - 1; v <= param.range.hi + 1; ++v)
                    tried.push_back(v);
            }
            for (const int value : tried) {
                const bool listed = param.only.empty()
                                        ? value >= param.range.lo && value <= param.range.hi
                                        : std::find(param.only.begin(), param.only.end(), value) !=
                                              param.only.end();
                QStringList line = words;
                line[first + qsizetype(i)] = QString::number(value);
                const Script script = parseScript(line.join(u' '), QDir::tempPath());
                const QString what = line.join(u' ') + QStringLiteral(": ") +
                                     (script.error ? script.error->message : QString());
                QVERIFY2(script.ok() == listed, qPrintable(what));
                if (listed)
                    QCOMPARE(script.items.front().values[i], value);
                else
                    QVERIFY2(script.error->message.contains(param.name), qPrintable(what));
            }
        }
    }
}

void TestCommandReference::velixCommands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("shown"); // the commands printed, in order
    QTest::addColumn<QString>("says");      // on standard error
    QTest::newRow("every command") << QStringList{"commands"} << 0 << allLetters() << QString();
    QTest::newRow("one, in English, lower case")
        << QStringList{"--lang", "en", "commands", "li"} << 0 << QStringList{"LI"} << QString();
    QTest::newRow("two, as named")
        << QStringList{"commands", "RF", "pr"} << 0 << QStringList{"RF", "PR"} << QString();
    QTest::newRow("unknown pair") << QStringList{"commands", "LI", "ZZ"} << 2 << QStringList{}
                                  << "velix: ZZ: ";
    QTest::newRow("not a pair") << QStringList{"--lang", "en", "commands", "LIN"} << 2
                                << QStringList{} << "velix: LIN: ";
    QTest::newRow("unknown format") << QStringList{"commands", "--format", "html"} << 2
                                    << QStringList{} << "velix: --format html";
}

// velix commands prints exactly what the reference formats, in the language asked for; a
// refusal prints nothing on standard output, as every wrong argument of velix.
void TestCommandReference::velixCommands()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, shown);
    QFETCH(QString, says);
    const Run run = runVelix(arguments, QDir::tempPath());
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.startsWith(says), qPrintable(run.err));
    if (exitCode == 0)
        QCOMPARE(run.err, QString());
    if (arguments.contains(QStringLiteral("en")))
        QVERIFY(Language::install(QStringLiteral("en")));
    QCOMPARE(run.out, shown.isEmpty() ? QString() : printed(shown));
}

// docs/commands.md carries the reference as the table writes it today.
void TestCommandReference::documentationMatchesTable()
{
    QFile page(QStringLiteral(VELIX_SOURCE_DIR "/docs/commands.md"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    const qsizetype at = text.indexOf(kMarker + u'\n');
    QVERIFY2(at >= 0, qPrintable(QStringLiteral("docs/commands.md lacks the line ") + kMarker));
    const Run run =
        runVelix({QStringLiteral("commands"), QStringLiteral("--lang"), QStringLiteral("en"),
                  QStringLiteral("--format"), QStringLiteral("markdown")},
                 QDir::tempPath());
    QCOMPARE(run.exitCode, 0);
    const QStringList written = text.mid(at + kMarker.size() + 1).split(u'\n');
    const QStringList table = (QStringLiteral("\n") + run.out).split(u'\n');
    for (qsizetype i = 0; i < std::max(written.size(), table.size()); ++i) {
        QVERIFY2(written.value(i) == table.value(i),
                 qPrintable(QStringLiteral("docs/commands.md differs from the command table "
                                           "after its marker, at\n  %1\nwhere the table "
                                           "writes\n  %2\nWrite it anew: cmake --build "
                                           "BUILD --target commands-doc")
                                .arg(written.value(i), table.value(i))));
    }
}

QTEST_GUILESS_MAIN(TestCommandReference)
#include "test_command_reference.moc"
