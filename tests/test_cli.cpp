// SPDX-License-Identifier: MIT
// velix, the program itself, as a user runs it: send against the emulator's core on a real
// pseudo-terminal and against a line where nothing answers, scripts with errors (nothing
// goes out), the dry run, render against the emulator's own screen for the same bytes, and
// picture and convert on the files a user has.
#include "emulator/PtyHost.h"
#include "module/ModuleCore.h"

#include "BmpFixture.h"
#include "Hex.h"
#include "PtyPair.h"
#include "VelixRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using velix::emulator::PtyHost;
using velix::module::ModuleCore;

namespace {

// The virtual module in this process, taking bytes as fast as they come; every byte it
// decodes is kept.
struct Module
{
    ModuleCore core;
    PtyHost host{core};
    QByteArray received;
    Module()
    {
        host.setPacing(false);
        QObject::connect(
            &host, &PtyHost::itemDecoded, &host,
            [this](const velix::protocol::DecodedItem& item) { received += item.raw; });
    }
    bool start() { return host.start().ok(); }
};

// A script folder: the scripts and pictures a test names, written in a temporary folder.
struct Folder
{
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    bool write(const QString& name, const QByteArray& bytes) const
    {
        QDir(dir.path()).mkpath(QFileInfo(path(name)).path());
        return writeFile(path(name), bytes);
    }
};

const QByteArray kHello = "CL 0\n"
                          "LI 30 10 300 200\n"
                          "# a comment line\n"
                          "GL 20 200\n"
                          "PR \"Hello 벨릭스\"\n"
                          "RF\n";

} // namespace

class TestCli : public QObject
{
    Q_OBJECT
private slots:
    void sendsExactBytes();
    void silentModule();
    void scriptErrorSendsNothing_data();
    void scriptErrorSendsNothing();
    void dryRun();
    void interruptStopsBetweenItems();
    void downloadAgainAfterInterrupt();
    void secondInterruptCutsLoad();
    void renderMatchesEmulator();
    void onlyItsOwnWords_data();
    void onlyItsOwnWords();
    void pictureThenConvert();
    void pictureAndConvertRefusals_data();
    void pictureAndConvertRefusals();
};

// The script's bytes, then the -e line's, exactly; each answer a line of standard output.
void TestCli::sendsExactBytes()
{
    Module module;
    QVERIFY(module.start());
    Folder folder;
    QVERIFY(folder.write(QStringLiteral("hello.velix"), kHello));
    const Run run =
        runVelix({QStringLiteral("send"), QStringLiteral("--port"), module.host.slavePath(),
                  QStringLiteral("hello.velix"), QStringLiteral("-e"), QStringLiteral("ID")},
                 folder.dir.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out, QStringLiteral("RF 4096\nID V 2.1\n"));
    QCOMPARE(run.err, QString());
    QCOMPARE(module.received, hex("1B434C00"
                                  "1B4C491E000A002C01C800"
                                  "1B474C1400C800"
                                  "1B5052 48656C6C6F20 BAA7B8AFBDBA 00"
                                  "1B5246"
                                  "1B4944"));
}

// Nothing answers the query: the run ends within the link's bound (1 s after the bytes have
// left), says why, and sends nothing after the query.
void TestCli::silentModule()
{
    PtyPair line;
    QVERIFY(line.isValid());
    Folder folder;
    const Run run =
        runVelix({QStringLiteral("send"), QStringLiteral("--port"), line.slavePath(),
                  QStringLiteral("-e"), QStringLiteral("BX 1 2 3 4"), QStringLiteral("-e"),
                  QStringLiteral("RF"), QStringLiteral("-e"), QStringLiteral("CL 0")},
                 folder.dir.path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("velix: ")) && run.err.contains(u"RF"),
             qPrintable(run.err));
    QVERIFY2(run.ms < 5000, qPrintable(QString::number(run.ms)));
    QCOMPARE(run.out, QString());
    QTRY_COMPARE(line.received(), hex("1B42580100020003000400 1B5246"));
}

// A script error anywhere, a wrong option or value: exit status 2, the place and the
// reason on standard error, and not one byte on the line.
void TestCli::scriptErrorSendsNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("firstLine");
    const QString good = QStringLiteral("good.velix");
    const QString bad = QStringLiteral("bad.velix");
    QTest::newRow("second line of a file")
        << QStringList{good, bad} << QStringLiteral("bad.velix:2: 알 수 없는 명령입니다: ZZ");
    QTest::newRow("second -e line")
        << QStringList{good, QStringLiteral("-e"), QStringLiteral("CL 0"), QStringLiteral("-e"),
                       QStringLiteral("LI 1 2")}
        << QStringLiteral("-e:2: LI에는 값이 4개 있어야 합니다 (2개 있음)");
    QTest::newRow("standard input")
        << QStringList{good, QStringLiteral("-")}
        << QStringLiteral("-:1: wait 뒤에는 0부터 3600000까지의 밀리초가 옵니다");
    QTest::newRow("load of a missing file")
        << QStringList{good, QStringLiteral("-e"), QStringLiteral("load \"none.bmp\"")}
        << QStringLiteral("-e:1: ");
    QTest::newRow("missing script")
        << QStringList{good, QStringLiteral("gone.velix")} << QStringLiteral("gone.velix: ");
    QTest::newRow("rate not the module's")
        << QStringList{QStringLiteral("--baud"), QStringLiteral("1234"), good}
        << QStringLiteral("velix: --baud 1234: ");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--x"), good}
                                    << QStringLiteral("velix: unknown option '--x'");
}

void TestCli::scriptErrorSendsNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, firstLine);
    PtyPair line;
    QVERIFY(line.isValid());
    Folder folder;
    QVERIFY(folder.write(QStringLiteral("good.velix"), kHello));
    QVERIFY(folder.write(QStringLiteral("bad.velix"), "CL 0\nZZ 1\n"));
    const Run run = runVelix(
        QStringList{QStringLiteral("send"), QStringLiteral("--port"), line.slavePath()} + arguments,
        folder.dir.path(), "wait -1\n");
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith(firstLine), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QTest::qWait(50);
    QCOMPARE(line.received(), QByteArray());
}

// Each item in a line, no port opened (the named one does not exist), and the download's
// folder left as it was.
void TestCli::dryRun()
{
    Folder folder;
    QVERIFY(folder.write(QStringLiteral("pics/a.bmp"), bmp(8, 2)));
    QVERIFY(folder.write(QStringLiteral("show.velix"), "CL 0\n"
                                                       "wait 250\n"
                                                       "download \"pics\"\n"
                                                       "load \"pics/a.bmp\" 10 20 1\n"
                                                       "text \"A\\r\\n\"\n"
                                                       "RF\n"));
    const Run run =
        runVelix({QStringLiteral("send"), QStringLiteral("--dry-run"), QStringLiteral("--port"),
                  QStringLiteral("/nonexistent/port"), QStringLiteral("show.velix"),
                  QStringLiteral("-e"), QStringLiteral("ID")},
                 folder.dir.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QString pics = QDir::cleanPath(folder.path(QStringLiteral("pics")));
    QCOMPARE(run.out,
             QStringLiteral("1B 43 4C 00\n"
                            "250 ms 기다림\n"
                            "폴더 %1의 BMP 파일을 BmpImage.Rom으로 변환해 모듈에 다운로드\n"
                            "1B 42 44 0A 00 14 00 01 뒤에 BMP 파일 %1/a.bmp (%2 바이트)\n"
                            "41 0D 0A\n"
                            "1B 52 46\n"
                            "1B 49 44\n")
                 .arg(pics)
                 .arg(bmp(8, 2).size()));
    QVERIFY(!QFileInfo::exists(folder.path(QStringLiteral("pics/BmpImage.Rom"))));
}

// SIGTERM (as Ctrl+C) during a long pause ends the run there: what came before the pause is
// out, nothing after it goes, and the status says the run did not complete.
void TestCli::interruptStopsBetweenItems()
{
    PtyPair line;
    QVERIFY(line.isValid());
    QProcess process;
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(QStringLiteral(VELIX_CLI),
                  {QStringLiteral("send"), QStringLiteral("--port"), line.slavePath(),
                   QStringLiteral("-e"), QStringLiteral("CL 0"), QStringLiteral("-e"),
                   QStringLiteral("wait 60000"), QStringLiteral("-e"), QStringLiteral("CL 1")});
    QTRY_COMPARE(line.received(), hex("1B434C00"));
    process.terminate();
    QVERIFY(finished.wait(5000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(!process.readAllStandardError().isEmpty());
    QTest::qWait(50);
    QCOMPARE(line.received(), hex("1B434C00"));
}

// Ctrl+C (SIGTERM here) at block 3 of a download: velix ends only once the module has given
// the download up, so a velix started the moment it ends downloads whole.
void TestCli::downloadAgainAfterInterrupt()
{
    Module module;
    module.host.setPacing(true);
    QVERIFY(module.start());
    Folder folder;
    QVERIFY(folder.write(QStringLiteral("pics/big.bmp"), bmp(320, 240))); // 38 blocks, 5.2 s
    const QStringList send{QStringLiteral("send"), QStringLiteral("--port"),
                           module.host.slavePath(), QStringLiteral("-e"),
                           QStringLiteral("download \"pics\"")};
    QProcess first;
    first.setWorkingDirectory(folder.dir.path());
    QSignalSpy finished(&first, &QProcess::finished);
    first.start(QStringLiteral(VELIX_CLI), send);
    QTRY_VERIFY_WITH_TIMEOUT(module.core.downloadProgress().blocksWritten >= 3, 20000);
    first.terminate();
    QVERIFY(finished.wait(20000));
    QCOMPARE(first.exitCode(), 1);
    const QString err = QString::fromUtf8(first.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("다운로드를 취소했습니다")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("모듈이 다운로드를 끝내기를 기다립니다")),
             qPrintable(err));

    const Run second = runVelix(send, folder.dir.path());
    QVERIFY2(second.exitCode == 0, qPrintable(second.err));
    QCOMPARE(module.core.downloadProgress().state, velix::module::DownloadState::Complete);
    QCOMPARE(module.core.images().size(), size_t(1));
}

// A second Ctrl+C stops a direct load where it is: velix says how much of the picture the
// module still waits for, and ends only once the module has given the load up, so the next
// velix is answered.
void TestCli::secondInterruptCutsLoad()
{
    Module module;
    module.host.setPacing(true);
    QVERIFY(module.start());
    Folder folder;
    const QByteArray picture = bmp(320, 240); // 9,662 bytes, 5 s on the line
    QVERIFY(folder.write(QStringLiteral("big.bmp"), picture));
    QProcess first;
    first.setWorkingDirectory(folder.dir.path());
    QSignalSpy finished(&first, &QProcess::finished);
    first.start(QStringLiteral(VELIX_CLI),
                {QStringLiteral("send"), QStringLiteral("--port"), module.host.slavePath(),
                 QStringLiteral("-e"), QStringLiteral("load \"big.bmp\" 0 0 2")});
    QTRY_VERIFY_WITH_TIMEOUT(module.host.bytesTaken() > 1000, 20000);
    QByteArray err;
    first.terminate();
    QTRY_VERIFY((err += first.readAllStandardError()).contains("velix: "));
    first.terminate();
    QVERIFY(finished.wait(20000));
    QCOMPARE(first.exitCode(), 1);
    err += first.readAllStandardError();
    const QString said = QString::fromUtf8(err);
    const QRegularExpressionMatch expects =
        QRegularExpression(QStringLiteral("그림의 (\\d+) 바이트를 기다립니다")).match(said);
    QVERIFY2(expects.hasMatch(), qPrintable(said));
    QTRY_COMPARE(expects.captured(1).toLongLong(), picture.size() - (module.host.bytesTaken() - 8));
    QVERIFY(!module.core.lastDirectLoad()); // given up, not drawn

    const Run second =
        runVelix({QStringLiteral("send"), QStringLiteral("--port"), module.host.slavePath(),
                  QStringLiteral("-e"), QStringLiteral("RF")},
                 folder.dir.path());
    QVERIFY2(second.exitCode == 0, qPrintable(second.err));
    QCOMPARE(second.out, QStringLiteral("RF 4096\n"));
}

// The same script sent to the emulator and drawn by render gives the same screen, dot for
// dot: drawing, text, a download shown with "B" "P" and a direct load. --scale N repeats
// each dot N x N.
void TestCli::renderMatchesEmulator()
{
    Folder folder;
    QVERIFY(folder.write(QStringLiteral("pics/a.bmp"), bmp(32, 16)));
    QVERIFY(folder.write(QStringLiteral("pics/b.bmp"), bmp(16, 40)));
    QVERIFY(folder.write(QStringLiteral("screen.velix"), "CL 0\n"
                                                         "LI 30 10 300 200\n"
                                                         "CF 160 120 40\n"
                                                         "BX 5 5 100 60\n"
                                                         "GL 20 200\n"
                                                         "PR \"Hello 벨릭스\"\n"
                                                         "download \"pics\"\n"
                                                         "BP 200 30 1 2\n"
                                                         "BP 250 30 2 2\n"
                                                         "load \"pics/a.bmp\" 120 150 2\n"
                                                         "wait 5\n"
                                                         "RF\n"));
    Module module;
    QVERIFY(module.start());
    const Run sent = runVelix({QStringLiteral("send"), QStringLiteral("--port"),
                               module.host.slavePath(), QStringLiteral("screen.velix")},
                              folder.dir.path());
    QVERIFY2(sent.exitCode == 0, qPrintable(sent.err));
    QCOMPARE(module.core.images().size(), size_t(2));
    // The last item was answered, so the module has taken every byte before it.
    const QImage emulator = module.core.display().compose(true);

    const Run drawn =
        runVelix({QStringLiteral("render"), QStringLiteral("screen.velix")}, folder.dir.path());
    QVERIFY2(drawn.exitCode == 0, qPrintable(drawn.err));
    const QImage rendered(folder.path(QStringLiteral("screen.png")));
    QCOMPARE(rendered.size(), QSize(320, 240));
    QCOMPARE(rendered.convertToFormat(emulator.format()), emulator);
    QVERIFY(emulator != QImage(emulator.size(), emulator.format()));

    const Run big =
        runVelix({QStringLiteral("render"), QStringLiteral("--scale"), QStringLiteral("3"),
                  QStringLiteral("-o"), QStringLiteral("big.png"), QStringLiteral("screen.velix")},
                 folder.dir.path());
    QVERIFY2(big.exitCode == 0, qPrintable(big.err));
    const QImage scaled =
        QImage(folder.path(QStringLiteral("big.png"))).convertToFormat(emulator.format());
    QCOMPARE(scaled.size(), QSize(960, 720));
    QCOMPARE(scaled, emulator.scaled(960, 720));
}

void TestCli::onlyItsOwnWords_data()
{
    QTest::addColumn<QString>("runtime"); // XDG_RUNTIME_DIR: unset, or a folder of that mode
    QTest::newRow("no runtime folder") << QString();
    QTest::newRow("a runtime folder others can write") << QStringLiteral("0777");
}

// What Qt would like of the system (a runtime folder, its mode) is no business of a user of
// velix: render, which makes a GUI application, prints nothing but its own words.
void TestCli::onlyItsOwnWords()
{
    QFETCH(QString, runtime);
    Folder folder;
    QVERIFY(folder.write(QStringLiteral("a.velix"), "CL 0\nPR \"Hello\"\n"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty()) {
        const QString path = folder.path(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(path));
        QFile::setPermissions(path, QFileDevice::Permissions(0x7777));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path);
    }
    const Run drawn =
        runVelix({QStringLiteral("render"), QStringLiteral("a.velix")}, folder.dir.path(), {}, env);
    QCOMPARE(drawn.err, QString());
    QCOMPARE(drawn.exitCode, 0);
    QVERIFY(QFileInfo::exists(folder.path(QStringLiteral("a.png"))));
    // Its own words still come: a script error.
    const Run wrong = runVelix({QStringLiteral("render"), QStringLiteral("-o"),
                                QStringLiteral("b.png"), QStringLiteral("-")},
                               folder.dir.path(), "XX 1\n", env);
    QCOMPARE(wrong.exitCode, 2);
    QVERIFY2(wrong.err.startsWith(QStringLiteral("-:1: ")), qPrintable(wrong.err));
}

// A PNG logo, 200 x 100 with a black bar across its top half, becomes a 128 x 64 one-bit BMP
// (fitted into the box, its shape kept), which convert makes into the record the panel's
// conversion makes, and says so as the status label does.
void TestCli::pictureThenConvert()
{
    Folder folder;
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::white);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 200; ++x)
            logo.setPixel(x, y, qRgb(0, 0, 0));
    QVERIFY(logo.save(folder.path(QStringLiteral("logo.png"))));
    QVERIFY(QDir(folder.dir.path()).mkdir(QStringLiteral("pics")));
    const Run picture = runVelix({QStringLiteral("picture"), QStringLiteral("logo.png"),
                                  QStringLiteral("pics/logo.bmp"), QStringLiteral("--size"),
                                  QStringLiteral("128x100")},
                                 folder.dir.path());
    QCOMPARE(picture.exitCode, 0);
    const QByteArray bmp = readFile(folder.path(QStringLiteral("pics/logo.bmp")));
    QCOMPARE(bmp.size(), 62 + 16 * 64);
    QCOMPARE(bmp.mid(18, 8), hex("80000000 40000000")); // 128 x 64
    // The file's rows are bottom first: its first row light (all 1 bits), its last dark.
    QCOMPARE(bmp.mid(62, 16), QByteArray(16, char(0xFF)));
    QCOMPARE(bmp.right(16), QByteArray(16, char(0x00)));

    const Run convert =
        runVelix({QStringLiteral("convert"), QStringLiteral("pics")}, folder.dir.path());
    QCOMPARE(convert.exitCode, 0);
    QCOMPARE(convert.out, QStringLiteral("logo.bmp Add..\nTotal Size : 408h\n"));
    QCOMPARE(readFile(folder.path(QStringLiteral("pics/BmpImage.Rom"))),
             hex("0402000080004000") + bmp.mid(62) + hex("ffffffff"));
}

void TestCli::pictureAndConvertRefusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    QTest::newRow("no such image")
        << QStringList{"picture", "none.png", "out.bmp"} << 1 << "none.png";
    QTest::newRow("not an image") << QStringList{"picture", "notes.txt", "out.bmp"} << 1
                                  << "notes.txt";
    QTest::newRow("a box past the screen")
        << QStringList{"picture", "logo.png", "out.bmp", "--size", "321x10"} << 2 << "--size";
    QTest::newRow("threshold and dither")
        << QStringList{"picture", "logo.png", "out.bmp", "--threshold", "9", "--dither"} << 2
        << "--dither";
    QTest::newRow("a threshold past 255")
        << QStringList{"picture", "logo.png", "out.bmp", "--threshold", "256"} << 2 << "256";
    QTest::newRow("no output") << QStringList{"picture", "logo.png"} << 2 << "OUT.bmp";
    QTest::newRow("convert without a folder") << QStringList{"convert"} << 2 << "FOLDER";
    // The image file's name taken by a folder: the conversion fails, the panel's message.
    QTest::newRow("image file cannot be written")
        << QStringList{"convert", "blocked"} << 1 << "File Open Error :";
}

void TestCli::pictureAndConvertRefusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    Folder folder;
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QVERIFY(logo.save(folder.path(QStringLiteral("logo.png"))));
    QVERIFY(folder.write(QStringLiteral("notes.txt"), "not a picture\n"));
    QVERIFY(folder.write(QStringLiteral("blocked/a.bmp"), bmp(8, 1)));
    QVERIFY(QDir(folder.path(QStringLiteral("blocked"))).mkdir(QStringLiteral("BmpImage.Rom")));
    const Run run = runVelix(arguments, folder.dir.path());
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(folder.path(QStringLiteral("out.bmp"))));
}

QTEST_MAIN(TestCli)
#include "test_cli.moc"
