// SPDX-License-Identifier: MIT
// The Debian package that scripts/package built (scripts/test builds it first): what it holds,
// and lintian, the archive's own checker, on the .changes: no error and no warning.
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Outcome of one program run: its exit code, and stdout and stderr together as text; -1 with a
// note marks a run that did not finish in time.
struct Run
{
    int exitCode = -1;
    QString out;
};

// Runs a program to its end and returns its code and all its output, or -1 and a note after ten
// minutes.
Run run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Merged channels put lintian's and dpkg-deb's errors in the same text that the tests search
    // and print.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // An empty stdin lets a program that reads input end at once instead of waiting for it.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(600'000))
        return {-1, QStringLiteral("%1 did not finish").arg(program)};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

// The newest file of the package folder whose name matches, or nothing.
QString built(const QString& pattern)
{
    const QDir folder(QStringLiteral(VELIX_SOURCE_DIR "/build/package"));
    // QDir::Time sorts newest first, so front() is the latest build even when older packages
    // remain in the folder.
    const QStringList names = folder.entryList({pattern}, QDir::Files, QDir::Time);
    return names.isEmpty() ? QString() : folder.filePath(names.front());
}

} // namespace

class TestPackage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void contents_data();
    void contents();
    void debugSymbolsApart();
    void lintianFindsNothing();
};

void TestPackage::initTestCase()
{
    // Every test reads the built .deb, so without one the whole class is skipped rather than
    // failing test by test.
    if (built(QStringLiteral("velix-panel_*.deb")).isEmpty())
        QSKIP("no package in build/package: run scripts/package (scripts/test does)");
}

void TestPackage::contents_data()
{
    QTest::addColumn<QString>("path");
    // Each path is its own data row, so a missing file fails alone and under its own name.
    for (const char* path :
         {"./usr/bin/velix-panel", "./usr/bin/velix-emulator", "./usr/bin/velix",
          "./usr/share/applications/velix-panel.desktop",
          "./usr/share/applications/velix-emulator.desktop",
          "./usr/share/icons/hicolor/scalable/apps/velix-panel.svg",
          "./usr/share/icons/hicolor/48x48/apps/velix-panel.png",
          "./usr/share/icons/hicolor/256x256/apps/velix-emulator.png",
          "./usr/share/metainfo/invalid.velix_panel.panel.metainfo.xml",
          "./usr/share/metainfo/invalid.velix_panel.emulator.metainfo.xml",
          "./usr/share/man/man1/velix-panel.1.gz", "./usr/share/man/man1/velix-emulator.1.gz",
          "./usr/share/man/man1/velix.1.gz", "./usr/share/doc/velix-panel/copyright",
          "./usr/share/doc/velix-panel/changelog.gz"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestPackage::contents()
{
    QFETCH(QString, path);
    const Run listing =
        run(QStringLiteral("dpkg-deb"),
            {QStringLiteral("--contents"), built(QStringLiteral("velix-panel_*.deb"))});
    QCOMPARE(listing.exitCode, 0);
    // The path must follow a space and end at a space or the line's end, so "./usr/bin/velix" does
    // not match the line of "./usr/bin/velix-panel", where "-" follows.
    const QRegularExpression line(QStringLiteral(" %1( |$)").arg(QRegularExpression::escape(path)),
                                  QRegularExpression::MultilineOption);
    QVERIFY2(line.match(listing.out).hasMatch(), qPrintable(listing.out));
}

void TestPackage::debugSymbolsApart()
{
    // Checks only that a -dbgsym package file is present in the folder.
    QVERIFY2(!built(QStringLiteral("velix-panel-dbgsym_*.deb")).isEmpty(),
             "no -dbgsym package beside the .deb");
}

void TestPackage::lintianFindsNothing()
{
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty())
        QSKIP("lintian is not installed; scripts/test installs it");
    const QString changes = built(QStringLiteral("velix-panel_*.changes"));
    QVERIFY2(!changes.isEmpty(), "no .changes beside the .deb");
    // With --fail-on error,warning, lintian exits nonzero on such tags; --display-info adds the
    // informational tags to the output.
    const Run check = run(lintian, {QStringLiteral("--fail-on"), QStringLiteral("error,warning"),
                                    QStringLiteral("--display-info"), changes});
    // Its informational tags, a line each, for the log of the run.
    for (const QString& said : check.out.split(u'\n', Qt::SkipEmptyParts))
        qInfo().noquote() << "lintian:" << said;
    QVERIFY2(check.exitCode == 0, qPrintable(check.out));
    static const QRegularExpression tag(QStringLiteral("^[EW]: "),
                                        QRegularExpression::MultilineOption);
    // Checked besides the exit code: any line beginning "E: " or "W: " fails the test.
    QVERIFY2(!tag.match(check.out).hasMatch(), qPrintable(check.out));
}

QTEST_GUILESS_MAIN(TestPackage)
#include "test_package.moc"
