// SPDX-License-Identifier: MIT
// What velix is given, read as warily as the panel reads it: scripts from files, pipes and
// standard input but never devices, with the panel's size limit and UTF-8 errors on their
// line; no NUL in a path; render's PNG written whole or not at all, and nothing else written;
// convert's file names printed so that none can forge a line or drive the terminal.
#include "BmpFixture.h"
#include "VelixRun.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kLimit = 16 * 1024 * 1024; // the panel's limit on a script

QString velix()
{
    return QStringLiteral(VELIX_CLI);
}

// Writes a file under dir, making its folders.
bool put(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path());
    return writeFile(dir.filePath(name), bytes);
}

} // namespace

class TestCliInput : public QObject
{
    Q_OBJECT
private slots:
    // Qt's own note about a missing runtime folder is none of these tests' business.
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path())); }
    void scriptSources_data();
    void scriptSources();
    void fifoWriterComesLater();
    void renderOutput_data();
    void renderOutput();
    void renderToFullStandardOutput();
    void renderWritesNothingElse();
    void convertShowsNamesEscaped();
    void convertWithoutPictureKeepsImageFile();

private:
    QTemporaryDir m_runtime;
};

// Each row: a shell command line run in a folder holding ok.velix, bad-utf8.velix (line 2 is
// not UTF-8), big.velix (one byte past the limit) and ok.bmp; standard input; the exit status
// and how standard output or standard error starts.
void TestCliInput::scriptSources_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("a file") << "\"$V\" send --dry-run ok.velix" << QByteArray() << 0
                            << "1B 43 4C 00\n"
                            << "";
    QTest::newRow("process substitution")
        << "\"$V\" send --dry-run <(printf 'CL 0\\n')" << QByteArray() << 0 << "1B 43 4C 00\n"
        << "";
    QTest::newRow("a pipe on standard input")
        << "printf 'CL 0\\n' | \"$V\" send --dry-run -" << QByteArray() << 0 << "1B 43 4C 00\n"
        << "";
    QTest::newRow("a device") << "\"$V\" send --dry-run /dev/zero" << QByteArray() << 2 << ""
                              << "/dev/zero: 일반 파일도 파이프도 아닙니다";
    QTest::newRow("a device under render")
        << "\"$V\" render -o out.png /dev/zero" << QByteArray() << 2 << ""
        << "/dev/zero: 일반 파일도 파이프도";
    QTest::newRow("a file past the limit")
        << "\"$V\" send --dry-run big.velix" << QByteArray() << 2 << ""
        << "big.velix: 스크립트 파일이 너무 큽니다 (16777216바이트까지)";
    // Reading stops at the limit: a pipe that never ends is refused as soon.
    QTest::newRow("an endless pipe")
        << "exec 7< <(yes '# more'); \"$V\" send --dry-run /dev/fd/7" << QByteArray() << 2 << ""
        << "/dev/fd/7: 스크립트 파일이 너무 큽니다";
    QTest::newRow("standard input past the limit")
        << "\"$V\" send --dry-run" << QByteArray(kLimit + 1, '\n') << 2 << ""
        << "-: 스크립트 파일이 너무 큽니다";
    QTest::newRow("not UTF-8, on its line")
        << "\"$V\" send --dry-run ok.velix bad-utf8.velix" << QByteArray() << 2 << ""
        << "bad-utf8.velix:2: UTF-8 글이 아닙니다";
    QTest::newRow("not UTF-8 on standard input")
        << "\"$V\" render -o out.png -" << QByteArray("CL 0\n\nPR \"\xc0\"\n") << 2 << ""
        << "-:3: UTF-8 글이 아닙니다";
    // The system would end the path at the NUL and load ok.bmp.
    QTest::newRow("NUL in a path")
        << "\"$V\" send --dry-run -e 'load \"ok.bmp\\x00.txt\"'" << QByteArray() << 2 << ""
        << "-e:1: 경로에 NUL 문자가 있습니다";
}

void TestCliInput::scriptSources()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, input);
    QTemporaryDir dir;
    QVERIFY(put(dir, "ok.velix", "CL 0\n"));
    QVERIFY(put(dir, "bad-utf8.velix", "CL 0\nPR \"\xff\"\n"));
    QVERIFY(put(dir, "ok.bmp", bmp(8, 1)));
    QFile big(dir.filePath("big.velix"));
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(kLimit + 1));
    big.close();

    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("V"), velix());
    shell.setProcessEnvironment(environment);
    shell.setWorkingDirectory(dir.path());
    shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), command});
    shell.write(input);
    shell.closeWriteChannel();
    QVERIFY(shell.waitForFinished(30000));
    const QString said = QString::fromUtf8(shell.readAllStandardError());
    QTEST(shell.exitCode(), "exitCode");
    QTEST(QString::fromUtf8(shell.readAllStandardOutput()), "out");
    QFETCH(QString, err);
    QVERIFY2(err.isEmpty() ? said.isEmpty() : said.startsWith(err), qPrintable(said));
    QVERIFY(!QFileInfo::exists(dir.filePath("out.png")));
}

// A named pipe whose writer comes after velix has opened it: velix waits for it, as cat does,
// rather than take the pipe for an empty script.
void TestCliInput::fifoWriterComesLater()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("script.fifo");
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess process;
    process.start(velix(), {QStringLiteral("send"), QStringLiteral("--dry-run"), fifo});
    QVERIFY(process.waitForStarted());
    // The writer comes once velix reads the pipe: an open that does not wait succeeds only
    // then. A velix that took the pipe for an empty script has printed nothing by now.
    int fd = -1;
    const auto writerOpens = [&] {
        if (fd < 0)
            fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        return fd >= 0;
    };
    QTRY_VERIFY(writerOpens());
    QCOMPARE(::write(fd, "CL 0\n", 5), ssize_t(5));
    ::close(fd);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), QStringLiteral("1B 43 4C 00\n"));
    QCOMPARE(process.exitCode(), 0);
}

enum class AtOut { Link, DevFull, Fifo, Folder, StandardOutput };
Q_DECLARE_METATYPE(AtOut)

// Each row: what stands at -o's name, and the exit status. The PNG is written through a
// temporary file renamed onto the name: a link there is replaced (its target kept), a device
// or a pipe is not written through and stays, and nothing hangs.
void TestCliInput::renderOutput_data()
{
    QTest::addColumn<AtOut>("at");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("a symbolic link") << AtOut::Link << 0;
    QTest::newRow("/dev/full") << AtOut::DevFull << 1;
    QTest::newRow("a named pipe") << AtOut::Fifo << 1;
    QTest::newRow("a folder") << AtOut::Folder << 1;
    QTest::newRow("- for standard output") << AtOut::StandardOutput << 0;
}

void TestCliInput::renderOutput()
{
    QFETCH(AtOut, at);
    QTemporaryDir dir;
    QVERIFY(put(dir, "s.velix", "CL 0\nBX 0 0 319 239\n"));
    QVERIFY(put(dir, "kept.txt", "the link's target\n"));
    QString out = dir.filePath("out.png");
    if (at == AtOut::Link)
        QVERIFY(QFile::link(dir.filePath("kept.txt"), out));
    else if (at == AtOut::DevFull)
        out = QStringLiteral("/dev/full");
    else if (at == AtOut::Fifo)
        QCOMPARE(mkfifo(QFile::encodeName(out).constData(), 0600), 0);
    else if (at == AtOut::Folder)
        QVERIFY(QDir(dir.path()).mkdir("out.png"));
    else
        out = QStringLiteral("-");
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System);

    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(velix(),
                  {QStringLiteral("render"), QStringLiteral("-o"), out, QStringLiteral("s.velix")});
    QVERIFY(process.waitForFinished(30000));
    const QByteArray printed = process.readAllStandardOutput();
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QTEST(process.exitCode(), "exitCode");

    QCOMPARE(readFile(dir.filePath("kept.txt")), QByteArray("the link's target\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System), before);
    struct stat st = {};
    switch (at) {
    case AtOut::Link:
        QVERIFY(!QFileInfo(out).isSymLink());
        QCOMPARE(QImage(out).size(), QSize(320, 240));
        break;
    case AtOut::DevFull:
        QCOMPARE(::stat("/dev/full", &st), 0);
        QVERIFY(S_ISCHR(st.st_mode));
        QVERIFY2(err.startsWith(QStringLiteral("velix: ")) && err.contains(out), qPrintable(err));
        break;
    case AtOut::Fifo:
        QCOMPARE(::lstat(QFile::encodeName(out).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
        QVERIFY2(err.contains(out), qPrintable(err));
        break;
    case AtOut::Folder:
        QVERIFY(QFileInfo(out).isDir());
        QVERIFY2(err.contains(qt_error_string(EISDIR)), qPrintable(err));
        break;
    case AtOut::StandardOutput:
        QCOMPARE(QImage::fromData(printed, "PNG").size(), QSize(320, 240));
        break;
    }
}

// Standard output that cannot take the PNG is an error with the system's reason, not an
// empty file and exit status 0.
void TestCliInput::renderToFullStandardOutput()
{
    QTemporaryDir dir;
    QVERIFY(put(dir, "s.velix", "CL 0\n"));
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(velix(), {QStringLiteral("render"), QStringLiteral("-o"), QStringLiteral("-"),
                            QStringLiteral("s.velix")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 1);
    // The reason follows, in the words of velix's language.
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.startsWith(QStringLiteral("velix: -: ")) && err.size() > 12, qPrintable(err));
}

// A download under render converts in memory: the folder it names, outside the script's own,
// gets no image file, and one without pictures keeps the image file it has. Only the PNG is
// written.
void TestCliInput::renderWritesNothingElse()
{
    QTemporaryDir dir;
    QVERIFY(put(dir, "pics/a.bmp", bmp(32, 16)));
    QVERIFY(put(dir, "empty/notes.txt", "no pictures here\n"));
    QVERIFY(put(dir, "empty/BmpImage.Rom", "an earlier image file"));
    QVERIFY(put(dir, "scripts/show.velix", "download \"../pics\"\nBP 0 0 1 2\n"));
    QVERIFY(put(dir, "scripts/none.velix", "download \"../empty\"\n"));

    const Run shown =
        runVelix({QStringLiteral("render"), QStringLiteral("scripts/show.velix")}, dir.path());
    QVERIFY2(shown.exitCode == 0, qPrintable(shown.err));
    QCOMPARE(QDir(dir.filePath("pics")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"a.bmp"});
    QCOMPARE(QImage(dir.filePath("scripts/show.png")).size(), QSize(320, 240));

    const Run none =
        runVelix({QStringLiteral("render"), QStringLiteral("scripts/none.velix")}, dir.path());
    QCOMPARE(none.exitCode, 1);
    QVERIFY2(none.err.contains(QStringLiteral("BMP파일이 없습니다.")), qPrintable(none.err));
    QCOMPARE(readFile(dir.filePath("empty/BmpImage.Rom")), QByteArray("an earlier image file"));
    QCOMPARE(QDir(dir.filePath("scripts")).entryList(QDir::Files),
             (QStringList{"none.velix", "show.png", "show.velix"}));
}

// A name holding a line break cannot forge a "Total Size" line, one holding ESC sends no
// escape to the terminal: both are printed quoted, with the script's escapes.
void TestCliInput::convertShowsNamesEscaped()
{
    QTemporaryDir dir;
    QVERIFY(put(dir, "pics/a\nTotal Size : 0h.bmp", bmp(8, 1)));
    QVERIFY(put(dir, "pics/\x1b[2J.bmp", bmp(8, 1)));
    const Run run = runVelix({QStringLiteral("convert"), QStringLiteral("pics")}, dir.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out, QStringLiteral("\"\\x1b[2J.bmp\" Add..\n"
                                     "\"a\\nTotal Size : 0h.bmp\" Add..\n"
                                     "Total Size : 18h\n"));
}

// A folder without pictures is a failed conversion: exit status 1, and the image file of an
// earlier run stays as it was.
void TestCliInput::convertWithoutPictureKeepsImageFile()
{
    QTemporaryDir dir;
    QVERIFY(put(dir, "pics/notes.txt", "no pictures here\n"));
    QVERIFY(put(dir, "pics/BmpImage.Rom", "an earlier image file"));
    const Run run = runVelix({QStringLiteral("convert"), QStringLiteral("pics")}, dir.path());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("velix: BMP파일이 없습니다.\n"));
    QCOMPARE(readFile(dir.filePath("pics/BmpImage.Rom")), QByteArray("an earlier image file"));
}

QTEST_GUILESS_MAIN(TestCliInput)
#include "test_cli_input.moc"
