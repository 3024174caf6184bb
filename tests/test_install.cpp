// SPDX-License-Identifier: MIT
// What `cmake --install` lays down: the three programs, a manual page for each, and a menu
// entry and an icon for the two with windows. The manual pages are checked against the
// options the programs themselves print, so an option added to a program without a word in
// its manual fails here.
#include "HelpOptions.h"
#include "base/Result.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// One finished process as the tests see it. exitCode stays -1 when the process timed out or
// crashed, so any check for exit code 0 fails in both cases, and err then explains the timeout.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program to its end with the given environment and decodes both output streams as UTF-8.
// The environment defaults to the test's own, so callers pass one only to add variables.
Run run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run result;
    // Waits at most 60 seconds. On a timeout the process is killed and awaited again so that
    // QProcess is not destroyed while its child still runs, and err carries the reason.
    if (!process.waitForFinished(60'000)) {
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
        return result;
    }
    // After a crash exitCode() means nothing, so -1 is kept to keep a crash apart from a clean
    // exit with any code.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// The keys of a desktop entry's [Desktop Entry] group, which must be the file's first group.
velix::base::Result<QMap<QString, QString>> desktopEntry(const QString& path)
{
    using velix::base::fail;
    // The file is opened in text mode, so Windows line endings become '\n' before the split below.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(file.errorString());
    QMap<QString, QString> keys;
    // Stays false until the "[Desktop Entry]" header is seen. A key line before it fails below
    // rather than being collected.
    bool inEntry = false;
    // Blank lines and '#' comments are skipped wherever they appear, before or inside the group.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // The first header must be "[Desktop Entry]". A second header, such as an action group,
        // ends the parse, so only the first group's keys are returned.
        if (line.startsWith(u'[')) {
            if (!inEntry && line != QLatin1String("[Desktop Entry]"))
                return fail(QStringLiteral("the first group is %1").arg(line));
            if (inEntry)
                break;
            inEntry = true;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // equals is -1 for a line with no '=' and 0 for a line starting with '='. Both, like any
        // key line outside the group, make the whole read fail.
        if (!inEntry || equals < 1)
            return fail(QStringLiteral("a line outside a key: %1").arg(line));
        // Key and value are trimmed around '=', so "Name[ko] = VELIX 제어판" gives key "Name[ko]". A
        // repeated key keeps its last value, because QMap::insert replaces.
        keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

// A manual page's text as a reader sees it: "\-\-port" is --port, font changes vanish.
QString manText(const QString& troff)
{
    // Only the two troff forms the checks meet are undone. For example "\fB\-\-port\fR" becomes
    // "--port", while other escapes stay as written.
    QString text = troff;
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    // The pattern matches a backslash, 'f' and one of B, I, R or P, which covers bold, italic,
    // roman and previous font.
    text.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
    return text;
}

bool namesOption(const QString& text, const QString& option)
{
    // The option is escaped so its characters match literally. The look-arounds reject a
    // neighbouring word character or hyphen, so "--port" is not found inside "--portable" or
    // "x--port".
    const QRegularExpression word(
        QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(option)));
    return word.match(text).hasMatch();
}

QString readText(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty string. manPage's isEmpty check therefore treats
    // a missing page and an empty page alike.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void filesInPlace_data();
    void filesInPlace();
    void desktopEntry_data();
    void desktopEntry();
    void iconIsSvg_data();
    void iconIsSvg();
    void manPage_data();
    void manPage();
    void appStream_data();
    void appStream();

private:
    // Maps a path under /usr to the same path in the temporary tree. It only works after
    // initTestCase has set m_prefix.
    QString installed(const QString& relative) const { return m_prefix + u'/' + relative; }
    Run runInstalled(const QString& program, const QStringList& arguments) const;

    // Holds the whole installed tree. QTemporaryDir removes it when the test object is destroyed.
    QTemporaryDir m_destDir;
    // The temporary folder plus "/usr", the prefix the install used.
    QString m_prefix;
};

// Qt runs this before every other slot, so all the checks below see one install. A failure here
// stops the whole test case.
void TestInstall::initTestCase()
{
    QVERIFY(m_destDir.isValid());
    // The package installs under /usr; DESTDIR puts that tree into the temporary folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // cmake --install prepends DESTDIR to every destination, so the /usr tree lands inside the
    // temporary folder instead of the system.
    environment.insert(QStringLiteral("DESTDIR"), m_destDir.path());
    // VELIX_CMAKE and VELIX_BUILD_DIR are string literals given at compile time: the cmake
    // executable and the build tree to install from.
    const Run install = run(QStringLiteral(VELIX_CMAKE),
                            {QStringLiteral("--install"), QStringLiteral(VELIX_BUILD_DIR),
                             QStringLiteral("--prefix"), QStringLiteral("/usr")},
                            environment);
    // On failure the message is cmake's own output.
    QVERIFY2(install.exitCode == 0, qPrintable(install.out + install.err));
    m_prefix = m_destDir.path() + QStringLiteral("/usr");
}

// Runs a program from the installed bin folder, not from the build tree.
Run TestInstall::runInstalled(const QString& program, const QStringList& arguments) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the two windowed programs answer --help and --version where
    // there is no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return run(installed(QStringLiteral("bin/") + program), arguments, environment);
}

// Sixteen rows in all. Each windowed program has six: program, menu entry, SVG icon, two PNG sizes
// and manual page. Then come two AppStream files and the command-line program with its page. For
// example "velix-panel icon, 48 pixels" expects share/icons/hicolor/48x48/apps/velix-panel.png,
// since %1 fills both sides of the size.
void TestInstall::filesInPlace_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");
    for (const char* program : {"velix-panel", "velix-emulator"}) {
        const QString name = QString::fromLatin1(program);
        QTest::addRow("%s program", program) << QStringLiteral("bin/") + name << true;
        QTest::addRow("%s entry", program)
            << QStringLiteral("share/applications/%1.desktop").arg(name) << false;
        QTest::addRow("%s icon", program)
            << QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(name) << false;
        for (const char* size : {"48", "256"})
            QTest::addRow("%s icon, %s pixels", program, size)
                << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png")
                       .arg(QLatin1String(size), name)
                << false;
        QTest::addRow("%s manual", program)
            << QStringLiteral("share/man/man1/%1.1").arg(name) << false;
    }
    for (const char* id : {"invalid.velix_panel.panel", "invalid.velix_panel.emulator"})
        QTest::addRow("%s AppStream data", id)
            << QStringLiteral("share/metainfo/%1.metainfo.xml").arg(QLatin1String(id)) << false;
    // velix is for the command line: no menu entry, no icon.
    QTest::newRow("velix program") << QStringLiteral("bin/velix") << true;
    QTest::newRow("velix manual") << QStringLiteral("share/man/man1/velix.1") << false;
}

// Each row's file must exist as a regular file and not be empty.
void TestInstall::filesInPlace()
{
    QFETCH(QString, path);
    QFETCH(bool, executable);
    const QFileInfo file(installed(path));
    QVERIFY2(file.isFile(), qPrintable(path));
    QVERIFY(file.size() > 0);
    // Checked as an equality, so a data file installed as executable fails just as a program
    // without the executable bit does.
    QCOMPARE(file.isExecutable(), executable);
}

void TestInstall::desktopEntry_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("englishName");
    QTest::newRow("panel") << QStringLiteral("velix-panel") << QStringLiteral("VELIX 제어판")
                           << QStringLiteral("VELIX Control Panel");
    QTest::newRow("emulator") << QStringLiteral("velix-emulator")
                              << QStringLiteral("VELIX 에뮬레이터")
                              << QStringLiteral("VELIX Emulator");
}

void TestInstall::desktopEntry()
{
    QFETCH(QString, program);
    QFETCH(QString, name);
    QFETCH(QString, englishName);
    const QString path = installed(QStringLiteral("share/applications/%1.desktop").arg(program));
    const velix::base::Result<QMap<QString, QString>> entry = ::desktopEntry(path);
    // error() is read only when the result failed.
    QVERIFY2(entry.ok(), qPrintable(entry.ok() ? QString() : entry.error()));
    const QMap<QString, QString>& keys = *entry;

    QCOMPARE(keys.value(QStringLiteral("Type")), QStringLiteral("Application"));
    // The untranslated keys are what every desktop without a translation shows (a French
    // one too): English, with the Korean under [ko].
    QCOMPARE(keys.value(QStringLiteral("Name")), englishName);
    QCOMPARE(keys.value(QStringLiteral("Name[ko]")), name);
    // U+AC00 to U+D7A3 is the block of composed Hangul syllables. A text counts as Korean when it
    // has at least one of them.
    static const QRegularExpression hangul(QStringLiteral("[\\x{AC00}-\\x{D7A3}]"));
    // Each of these four keys must have an English value free of Hangul and a [ko] value
    // containing Hangul. A key missing from the file gives an empty value and fails.
    for (const char* key : {"Name", "GenericName", "Comment", "Keywords"}) {
        const QString untranslated = keys.value(QLatin1String(key));
        const QString korean = keys.value(QLatin1String(key) + QStringLiteral("[ko]"));
        QVERIFY2(!untranslated.isEmpty() && !untranslated.contains(hangul), key);
        QVERIFY2(korean.contains(hangul), key);
    }
    QCOMPARE(keys.value(QStringLiteral("Terminal")), QStringLiteral("false"));
    // Categories is split at ';', so "Development" must be a whole entry. The list must also end
    // in ';'.
    QVERIFY(keys.value(QStringLiteral("Categories")).split(u';').contains(u"Development"));
    QVERIFY(keys.value(QStringLiteral("Categories")).endsWith(u';'));
    // A menu starts the installed program by name, with a window: no --headless.
    const QStringList exec = keys.value(QStringLiteral("Exec")).split(u' ', Qt::SkipEmptyParts);
    QCOMPARE(exec.value(0), program);
    QVERIFY(!exec.contains(QStringLiteral("--headless")));
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/") + exec.value(0))).isExecutable());
    // Icon names a theme icon, not a file. For example Icon=velix-panel must have
    // share/icons/hicolor/scalable/apps/velix-panel.svg installed.
    const QString icon = keys.value(QStringLiteral("Icon"));
    QVERIFY(QFileInfo::exists(
        installed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(icon))));

    const QString validate =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // QSKIP ends this row as skipped, not failed, after the checks above have already run.
    if (validate.isEmpty())
        QSKIP("desktop-file-validate is not installed; scripts/deps installs it");
    const Run validation = run(validate, {path});
    // The validator must exit with 0 and print nothing at all, so hints fail the row as well as
    // errors do.
    QVERIFY2(validation.exitCode == 0 && (validation.out + validation.err).trimmed().isEmpty(),
             qPrintable(validation.out + validation.err));
}

void TestInstall::iconIsSvg_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("panel") << QStringLiteral("velix-panel");
    QTest::newRow("emulator") << QStringLiteral("velix-emulator");
}

void TestInstall::iconIsSvg()
{
    QFETCH(QString, program);
    QFile file(installed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(program)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // The document's first element must be the root svg element in the SVG namespace.
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), u"svg");
    QCOMPARE(xml.namespaceUri(), u"http://www.w3.org/2000/svg");
    // A scalable icon is drawn at every size, so it needs a square viewBox to scale from.
    const QStringList box =
        xml.attributes().value(QLatin1String("viewBox")).toString().split(u' ', Qt::SkipEmptyParts);
    QCOMPARE(box.size(), 4);
    QCOMPARE(box[2], box[3]);
    // Reading to the end makes the reader check that the whole file is well-formed XML, not only
    // its root.
    while (!xml.atEnd())
        xml.readNext();
    QVERIFY2(
        !xml.hasError(),
        qPrintable(QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString())));
}

// helps lists the argument sets whose printed options the page must name. section is one more
// command whose whole output the page must contain, or empty for none.
void TestInstall::manPage_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QList<QStringList>>("helps");
    QTest::addColumn<QStringList>("section"); // what the program prints that the page holds
    // --help-all adds Qt's window options, which the page lists too.
    const QList<QStringList> help{{QStringLiteral("--help")}, {QStringLiteral("--help-all")}};
    // The windowed programs have no section, so the check on printed output is skipped for them.
    QTest::newRow("panel") << QStringLiteral("velix-panel") << help << QStringList();
    QTest::newRow("emulator") << QStringLiteral("velix-emulator") << help << QStringList();
    // Each command of velix has options of its own; the page lists the module's commands as
    // velix writes them from the table.
    QTest::newRow("velix")
        << QStringLiteral("velix")
        << QList<QStringList>{{QStringLiteral("--help")},
                              {QStringLiteral("send"), QStringLiteral("--help")},
                              {QStringLiteral("render"), QStringLiteral("--help")},
                              {QStringLiteral("picture"), QStringLiteral("--help")},
                              {QStringLiteral("convert"), QStringLiteral("--help")},
                              {QStringLiteral("commands"), QStringLiteral("--help")}}
        << QStringList{"commands", "--lang", "en", "--format", "man"};
}

void TestInstall::manPage()
{
    QFETCH(QString, program);
    QFETCH(QList<QStringList>, helps);
    QFETCH(QStringList, section);
    const QString path = installed(QStringLiteral("share/man/man1/%1.1").arg(program));
    const QString troff = readText(path);
    QVERIFY(!troff.isEmpty());

    // The title line carries the version the program reports: "velix-panel 2.1.0".
    const Run version = runInstalled(program, {QStringLiteral("--version")});
    QVERIFY2(version.exitCode == 0, qPrintable(version.err));
    // With MultilineOption, ^ matches at any line start. For velix-panel printing "velix-panel
    // 2.1.0", the page needs a line like .TH VELIX-PANEL 1 … "velix-panel 2.1.0".
    const QRegularExpression title(
        QStringLiteral("^\\.TH %1 1 .*\"%2\"")
            .arg(QRegularExpression::escape(program.toUpper()),
                 QRegularExpression::escape(version.out.section(u'\n', 0, 0))),
        QRegularExpression::MultilineOption);
    QVERIFY2(title.match(troff).hasMatch(), qPrintable(version.out));
    // Each header must stand on a line of its own with a newline before it.
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS"})
        QVERIFY2(troff.contains(QStringLiteral("\n.SH %1\n").arg(QLatin1String(section))), section);

    // Options are looked for in the readable text, so "\-\-port" in the troff counts as --port.
    const QString text = manText(troff);
    for (const QStringList& arguments : helps) {
        const Run help = runInstalled(program, arguments);
        QVERIFY2(help.exitCode == 0, qPrintable(help.err));
        const QStringList options = helpOptions(help.out);
        // Requiring --version keeps the check from passing with nothing to check when helpOptions
        // finds no options in the output.
        QVERIFY2(options.contains(QStringLiteral("--version")), qPrintable(help.out));
        for (const QString& option : options)
            QVERIFY2(namesOption(text, option),
                     qPrintable(option + QStringLiteral(" is not in ") + path));
    }

    if (!section.isEmpty()) {
        const Run printed = runInstalled(program, section);
        QVERIFY2(printed.exitCode == 0 && !printed.out.isEmpty(), qPrintable(printed.err));
        // This check uses the raw troff, not manText, so the printed output must appear in the
        // page byte for byte. The page must also have a MODULE COMMANDS section.
        QVERIFY2(troff.contains(QStringLiteral(".SH MODULE COMMANDS\n")) &&
                     troff.contains(printed.out),
                 qPrintable(section.join(u' ') + QStringLiteral(" is not in ") + path));
    }

    const QString groff = QStandardPaths::findExecutable(QStringLiteral("groff"));
    if (groff.isEmpty())
        QSKIP("groff is not installed to check the page's macros");
    // -man loads the man macros, -ww turns on all warnings and -z discards the formatted output.
    // Any text on stderr therefore fails the row.
    const Run format =
        run(groff, {QStringLiteral("-man"), QStringLiteral("-ww"), QStringLiteral("-z"), path});
    QVERIFY2(format.exitCode == 0 && format.err.isEmpty(), qPrintable(format.err));
}

// Software centres read the AppStream data; its own validator, offline, must find nothing
// beyond its notes (the made-up domain of the ids is one).
void TestInstall::appStream_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("desktopEntry");
    QTest::newRow("panel") << "invalid.velix_panel.panel"
                           << "velix-panel.desktop";
    QTest::newRow("emulator") << "invalid.velix_panel.emulator"
                              << "velix-emulator.desktop";
}

// The metainfo file must name its desktop entry in a launchable element, and that entry must be
// installed.
void TestInstall::appStream()
{
    QFETCH(QString, id);
    QFETCH(QString, desktopEntry);
    const QString path = installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(id));
    const QString xml = readText(path);
    QVERIFY(xml.contains(
        QStringLiteral("<launchable type=\"desktop-id\">%1</launchable>").arg(desktopEntry)));
    QVERIFY(QFileInfo::exists(installed(QStringLiteral("share/applications/") + desktopEntry)));
    const QString validate = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (validate.isEmpty())
        QSKIP("appstreamcli is not installed; scripts/test installs it (package appstream)");
    // --no-net keeps the validator offline.
    const Run validation = run(validate, {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                          QStringLiteral("--no-color"), path});
    const QString said = validation.out + validation.err;
    QVERIFY2(validation.exitCode == 0, qPrintable(said));
    // The validator prefixes warnings with "W:" and errors with "E:". Lines of any other kind,
    // such as notes, do not fail the row.
    QVERIFY2(!said.contains(QStringLiteral("  W: ")) && !said.contains(QStringLiteral("  E: ")),
             qPrintable(said));
}

// A core application without a GUI is enough: every program checked here runs in a child process.
QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
