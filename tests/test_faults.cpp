// SPDX-License-Identifier: MIT
// The panel against a module that misbehaves on purpose (late, silent, wrong or garbled
// answers, a line that dies mid-download): every fault ends in its message, in bounded
// time, with the image file closed, nothing more on the wire, and the port usable again.
#include "BmpFixture.h"
#include "CpuTime.h"
#include "DownloadNotices.h"
#include "PtyWindow.h"
#include "WhyNot.h"
#include "emulator/PtyHost.h"
#include "module/ModuleCore.h"
#include "panels/BmpPanel.h"
#include "panels/FolderLists.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

using velix::emulator::FaultPlan;
using velix::emulator::PtyHost;

Q_DECLARE_METATYPE(velix::emulator::FaultPlan)

namespace {

constexpr int kSystemTab = 1, kBmpTab = 4;
// A 128 x 64 picture: the request (10 bytes), the count and "ErasE" (7), five blocks of 261.
constexpr int kRequestBytes = 10, kEraseBytes = 7, kBlockBytes = 261, kBlocks = 5;
constexpr int kAllBytes = kRequestBytes + kEraseBytes + kBlocks * kBlockBytes;
const QString kDone = QStringLiteral("Download Done !");
// An answer this late comes after the window's wait has run out.
constexpr int kTooLateMs = int(kTestReplyWait.count()) + 700;
// One wait for an answer, with room for a loaded machine: a wait per block would take five.
constexpr qint64 kOneWaitMs = kTestReplyWait.count() + 1200;

// The files this process holds open, by their paths.
QStringList openFiles()
{
    QStringList paths;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System))
        paths << fd.symLinkTarget();
    return paths;
}

FaultPlan plan(void (*set)(FaultPlan&))
{
    FaultPlan p;
    set(p);
    return p;
}

// A folder with one picture, the window on `port` showing it on the BMP tab.
struct Bench
{
    QTemporaryDir folder;
    PtyWindow w;

    explicit Bench(const QString& port, std::chrono::milliseconds replyTimeout = kTestReplyWait)
        : w(port, replyTimeout)
    {
        QVERIFY(writeFile(folder.filePath(QStringLiteral("moon.bmp")), bmp(128, 64)));
        w.window.tabMain()->setCurrentIndex(kBmpTab);
        w.find<velix::panels::BmpPanel>("fraBMP")->folderLists().setFolder(folder.path());
    }
    QString imageFile() const { return folder.filePath(QStringLiteral("BmpImage.Rom")); }
    bool ended() const { return openNotice() || w.label("lblStatus").endsWith(kDone); }
};

// The emulator in this process, misbehaving as planned, taking bytes as fast as they come.
struct FaultyModule
{
    velix::module::ModuleCore core;
    PtyHost host{core};
    QElapsedTimer sinceLastItem;

    explicit FaultyModule(const FaultPlan& plan, bool pacing = false)
    {
        host.setPacing(pacing);
        host.setFaults(plan);
        const velix::base::Result<void> started = host.start();
        QVERIFY2(started, qPrintable(whyNot(started)));
        sinceLastItem.start();
        QObject::connect(&host, &PtyHost::itemDecoded, &host, [this] { sinceLastItem.restart(); });
    }
};

} // namespace

class TestFaults : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        while (openNotice())
            takeNotice();
    }
    void downloadFaults_data();
    void downloadFaults();
    void queryFaults_data();
    void queryFaults();
    void pulledCableMidDownload();
    void emulatorHangsUpAndComesBack();
    void faultOptionsRefuseBadValues_data();
    void faultOptionsRefuseBadValues();
};

void TestFaults::downloadFaults_data()
{
    QTest::addColumn<FaultPlan>("faults");
    QTest::addColumn<QString>("notice"); // empty: the download is done
    QTest::addColumn<int>("bytesSent");

    QTest::newRow("answers 100 ms late, within the wait")
        << plan([](FaultPlan& p) { p.delayMs = 100; }) << QString() << kAllBytes;
    QTest::newRow("answers later than the wait")
        << plan([](FaultPlan& p) { p.delayMs = kTooLateMs; }) << kNoAnswerNotice << kRequestBytes;
    QTest::newRow("silent from the start")
        << plan([](FaultPlan& p) { p.silentAfter = 0; }) << kNoAnswerNotice << kRequestBytes;
    QTest::newRow("silent after the erase")
        << plan([](FaultPlan& p) { p.silentAfter = 2; }) << kCommErrorNotice
        << kRequestBytes + kEraseBytes + kBlockBytes;
    // The module may store the last block and never confirm it: that counts as done.
    QTest::newRow("last confirmation missing")
        << plan([](FaultPlan& p) { p.silentAfter = 1 + 1 + kBlocks - 1; }) << QString()
        << kAllBytes;
    QTest::newRow("wrong acknowledge")
        << plan([](FaultPlan& p) { p.wrongAnswer = 1; }) << kOldModuleNotice << kRequestBytes;
    // Before a block any byte means "go on".
    QTest::newRow("wrong byte before block 2")
        << plan([](FaultPlan& p) { p.wrongAnswer = 3; }) << QString() << kAllBytes;
    QTest::newRow("every answer byte garbled")
        << plan([](FaultPlan& p) { p.corruptFraction = 1; }) << kOldModuleNotice << kRequestBytes;
}

void TestFaults::downloadFaults()
{
    QFETCH(FaultPlan, faults);
    QFETCH(QString, notice);
    QFETCH(int, bytesSent);
    FaultyModule module(faults);
    Bench b(module.host.slavePath());
    b.w.click("Command38", kBmpTab);
    QTRY_VERIFY_WITH_TIMEOUT(b.ended(), 10000);
    // One wait at most was spent on silence after a block's line time, with room for a
    // loaded machine; never a wait per block.
    QVERIFY2(module.sinceLastItem.elapsed() < kOneWaitMs,
             qPrintable(QString::number(module.sinceLastItem.elapsed())));
    QCOMPARE(takeNotice(), notice);
    QCOMPARE(b.w.label("lblStatus").endsWith(kDone), notice.isEmpty());

    QVERIFY(!openFiles().contains(b.imageFile()));
    // A transfer cut short holds the port until the module has given the download up.
    QCOMPARE(b.w.link.isBusy(), notice == kCommErrorNotice);
    QTRY_VERIFY(!b.w.link.isBusy());
    QTest::qWait(200); // nothing more is coming
    QCOMPARE(module.host.bytesTaken(), qint64(bytesSent));
    // The port is still the panel's: the next click reaches the module whole.
    b.w.click("Command48", kSystemTab);
    QTRY_COMPARE(module.host.bytesTaken(), qint64(bytesSent + 3));
}

void TestFaults::queryFaults_data()
{
    QTest::addColumn<FaultPlan>("faults");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("said");

    const QString noAnswer = QStringLiteral("모듈이 답하지 않았습니다");
    QTest::newRow("Read Buffer Free, silent")
        << plan([](FaultPlan& p) { p.silentAfter = 0; }) << QByteArray("Command48") << kSystemTab
        << QByteArray("Label56") << QStringLiteral("0") << noAnswer;
    QTest::newRow("Read Buffer Free, too late")
        << plan([](FaultPlan& p) { p.delayMs = kTooLateMs; }) << QByteArray("Command48")
        << kSystemTab << QByteArray("Label56") << QStringLiteral("0") << noAnswer;
    QTest::newRow("GetID, silent")
        << plan([](FaultPlan& p) { p.silentAfter = 0; }) << QByteArray("Command47") << 0
        << QByteArray("Label55") << QString() << QStringLiteral("ID가 오지 않았습니다");
}

// A query that gets no answer in time says so in the status bar and leaves the port free.
void TestFaults::queryFaults()
{
    QFETCH(FaultPlan, faults);
    QFETCH(QByteArray, button);
    QFETCH(int, tab);
    QFETCH(QByteArray, label);
    QFETCH(QString, shown);
    QFETCH(QString, said);
    FaultyModule module(faults);
    PtyWindow w(module.host.slavePath());
    w.click(button.constData(), tab);
    QTRY_VERIFY(w.status().contains(said));
    QVERIFY2(module.sinceLastItem.elapsed() < kOneWaitMs,
             qPrintable(QString::number(module.sinceLastItem.elapsed())));
    QCOMPARE(w.label(label.constData()), shown);
    QVERIFY(!w.link.isBusy());
    w.click("Command48", kSystemTab);
    QTRY_COMPARE(module.host.bytesTaken(), qint64(6));
}

// The module's line dies at block 3 while the panel waits for its answer: the download ends
// within a second, the panel then sits idle with the port gone, and opens it again when the
// module is back under the same name.
void TestFaults::pulledCableMidDownload()
{
    FaultyModule module(plan([](FaultPlan& p) { p.hangUpAtBlock = 3; }), true);
    QTemporaryDir linkFolder;
    const QString linkPath = linkFolder.filePath(QStringLiteral("velix"));
    const velix::base::Result<void> linked = module.host.makeLink(linkPath);
    QVERIFY2(linked, qPrintable(whyNot(linked)));
    QElapsedTimer sinceHangUp;
    QObject::connect(&module.host, &PtyHost::hungUp, &module.host, [&] { sinceHangUp.start(); });

    Bench b(linkPath, std::chrono::minutes(1)); // no wait runs out: the lost port ends it
    QSignalSpy lost(&b.w.link, &velix::link::SerialLink::lost);
    QSignalSpy openFailed(&b.w.link, &velix::link::SerialLink::openFailed);
    b.w.click("Command38", kBmpTab);
    QTRY_VERIFY_WITH_TIMEOUT(openNotice(), 10000);
    QVERIFY(sinceHangUp.isValid());
    QVERIFY2(sinceHangUp.elapsed() < 1000, qPrintable(QString::number(sinceHangUp.elapsed())));
    QCOMPARE(takeNotice(), kCommErrorNotice);
    QVERIFY(!b.w.link.isOpen());
    QVERIFY(!b.w.link.isBusy());
    QVERIFY(!openFiles().contains(b.imageFile()));

    // Two seconds without the port: a look once a second, not a loop.
    const double cpuBefore = cpuSeconds();
    QTest::qWait(2000);
    const double cpuUsedMs = (cpuSeconds() - cpuBefore) * 1000;
    QVERIFY2(cpuUsedMs < 1000, qPrintable(QString::number(cpuUsedMs)));
    QCOMPARE(lost.count(), 1);
    QVERIFY2(openFailed.count() <= 3, qPrintable(QString::number(openFailed.count())));

    const velix::base::Result<void> started = module.host.start();
    QVERIFY2(started, qPrintable(whyNot(started)));
    const velix::base::Result<void> relinked = module.host.makeLink(linkPath);
    QVERIFY2(relinked, qPrintable(whyNot(relinked)));
    QTRY_VERIFY_WITH_TIMEOUT(b.w.link.isOpen(), 5000);
    b.w.click("Command48", kSystemTab);
    QTRY_COMPARE(b.w.label("Label56"), QStringLiteral(" 4096"));
}

// The program itself with --hang-up-at-block: it hangs up, plugs itself in again a second
// later under its --link name, and the panel finds it there.
void TestFaults::emulatorHangsUpAndComesBack()
{
    QTemporaryDir linkFolder;
    const QString linkPath = linkFolder.filePath(QStringLiteral("velix"));
    QProcess emulator;
    emulator.start(QStringLiteral(VELIX_EMULATOR),
                   {QStringLiteral("--headless"), QStringLiteral("--no-pacing"),
                    QStringLiteral("--link"), linkPath, QStringLiteral("--hang-up-at-block"),
                    QStringLiteral("2")});
    QVERIFY(emulator.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(emulator.canReadLine(), 10000);

    Bench b(linkPath);
    b.w.click("Command38", kBmpTab);
    QTRY_VERIFY_WITH_TIMEOUT(openNotice(), 10000);
    QCOMPARE(takeNotice(), kCommErrorNotice);
    QTRY_VERIFY_WITH_TIMEOUT(b.w.link.isOpen(), 5000);
    b.w.click("Command48", kSystemTab);
    QTRY_COMPARE(b.w.label("Label56"), QStringLiteral(" 4096"));

    emulator.terminate();
    QVERIFY(emulator.waitForFinished());
    QCOMPARE(emulator.exitCode(), 0);
    QVERIFY(
        QString::fromUtf8(emulator.readAllStandardError()).contains(QStringLiteral("다시 연결")));
}

void TestFaults::faultOptionsRefuseBadValues_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("negative delay") << QStringList{"--delay-ms", "-5"};
    QTest::newRow("fraction above 1") << QStringList{"--corrupt", "1.5"};
    QTest::newRow("answer 0") << QStringList{"--wrong-answer", "0"};
    QTest::newRow("block not a number") << QStringList{"--hang-up-at-block", "x"};
}

// A fault asked for wrongly starts nothing and says which option was wrong.
void TestFaults::faultOptionsRefuseBadValues()
{
    QFETCH(QStringList, arguments);
    QProcess emulator;
    emulator.start(QStringLiteral(VELIX_EMULATOR), QStringList{"--headless"} + arguments);
    QVERIFY(emulator.waitForFinished(10000));
    QCOMPARE(emulator.exitCode(), 2);
    QVERIFY(emulator.readAllStandardOutput().isEmpty());
    QVERIFY(QString::fromUtf8(emulator.readAllStandardError()).contains(arguments.front()));
}

QTEST_MAIN(TestFaults)
#include "test_faults.moc"
