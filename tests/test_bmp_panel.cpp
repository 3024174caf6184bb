// SPDX-License-Identifier: MIT
// The BMP panel on the real window: the download of a converted folder against a module
// the test scripts on a pseudo-terminal (every ending the module can cause), the refusals
// that send nothing, and the direct load.
#include "BmpFixture.h"
#include "DownloadNotices.h"
#include "Hex.h"
#include "PanelFixture.h"
#include "PtyPair.h"
#include "PtyWindow.h"
#include "WhyNot.h"
#include "bitmap/DownloadRun.h"
#include "emulator/PtyHost.h"
#include "module/Layer.h"
#include "module/ModuleCore.h"
#include "module/Pictures.h"
#include "panels/BmpPanel.h"
#include "panels/FolderLists.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

constexpr int kBmpTab = 4;

// The module's side of a download, answering by counting what has come: the request, the
// block count and "ErasE", then 256 bytes and "WritE" a block.
class ScriptedModule : public QObject
{
public:
    explicit ScriptedModule(PtyPair& pty)
        : m_pty(pty), m_notifier(pty.masterFd(), QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &ScriptedModule::onReadable);
    }

    char acknowledge = 'K';
    int answerLimit = 1 << 30; // answers after the erase before it falls silent
    int hangUpBefore = -1;     // the answer it never gives: the line goes dead instead
    int answers = 0;           // answers given after the erase
    bool acknowledged = false;

private:
    void onReadable()
    {
        const qsizetype got = m_pty.received().size();
        if (!acknowledged && got >= 10) {
            acknowledged = true;
            m_pty.send(QByteArray(1, acknowledge));
        }
        while (acknowledge == 'K' && got >= 17 + qsizetype(answers) * 261 &&
               answers < answerLimit) {
            if (answers == hangUpBefore) {
                m_notifier.setEnabled(false);
                m_pty.closeMaster();
                return;
            }
            m_pty.send(hex("00"));
            ++answers;
        }
    }

    PtyPair& m_pty;
    QSocketNotifier m_notifier;
};

// A window on a scripted module, its BMP panel showing a folder of its own.
struct Download
{
    QTemporaryDir folder;
    PtyPair pty;
    ScriptedModule module{pty};
    PtyWindow w;
    int highestBar = 0;

    explicit Download(std::chrono::milliseconds replyTimeout = kTestReplyWait)
        : w(pty.slavePath(), replyTimeout)
    {
        w.window.tabMain()->setCurrentIndex(kBmpTab);
        QObject::connect(bar(), &QProgressBar::valueChanged,
                         [this](int v) { highestBar = std::max(highestBar, v); });
    }
    void addPicture(const char* name, int width = 128, int height = 64)
    {
        QVERIFY(writeFile(folder.filePath(QString::fromLatin1(name)), bmp(width, height)));
    }
    void start()
    {
        w.find<velix::panels::BmpPanel>("fraBMP")->folderLists().setFolder(folder.path());
        w.click("Command38", kBmpTab);
    }
    QProgressBar* bar() const { return w.find<QProgressBar>("gagStatus"); }
    QString status() const { return w.label("lblStatus"); }
    QByteArray imageFile() const
    {
        return readFile(folder.filePath(QStringLiteral("BmpImage.Rom")));
    }
};

} // namespace

class TestBmpPanel : public QObject
{
    Q_OBJECT
private slots:
    // A failed case must not leave its message box to the next one.
    void cleanup()
    {
        while (openNotice())
            takeNotice();
    }
    void onePicture();
    void downloadsIntoEmulator_data();
    void downloadsIntoEmulator();
    void twoPicturesTotal2064();
    void statusShowsNamesEscaped();
    void moduleEndings_data();
    void moduleEndings();
    void pulledCableEndsAtOnce();
    void strayByteIsNoEraseAnswer();
    void doubledAnswerRunsNoBlockAhead();
    void screenReaderSendsNothingDuringDownload_data();
    void screenReaderSendsNothingDuringDownload();
    void refusedBeforeAnythingIsSent_data();
    void refusedBeforeAnythingIsSent();
    void failedFileGivesSystemReason();
    void directLoad_data();
    void directLoad();
    void directLoadRefusals_data();
    void directLoadRefusals();
    void directLoadCancelAndFields();
    void folderListsFollowTheDisk();
    void onlyFoldersAreFolders();
    void cancelAtBlockAgainstEmulator();
    void closeQuestion_data();
    void closeQuestion();
};

void TestBmpPanel::onePicture()
{
    Download d;
    d.addPicture("moon.bmp");
    d.start();
    QTRY_VERIFY(d.status().endsWith(QStringLiteral("\r\nDownload Done !")));
    QCOMPARE(d.status(), QStringLiteral("moon.bmp Add..\r\nTotal Size : 408h\r\nDownload Done !"));
    const QByteArray file = d.imageFile();
    QCOMPARE(file.size(), 1036);
    QCOMPARE(d.pty.received(), hex("1b5645777476676c756d"
                                   "0500") +
                                   "ErasE" + blocksOf(file, 5));
    QCOMPARE(d.module.answers, 6);
    QCOMPARE(d.bar()->maximum(), 258);
    QCOMPARE(d.highestBar, 257);
    QCOMPARE(d.bar()->value(), 0);
    QCOMPARE(d.w.find<QProgressBar>("gagUsage")->value(), 1032);
    QVERIFY(takeNotice().isEmpty());
    QVERIFY(!d.w.link.isBusy());
}

void TestBmpPanel::downloadsIntoEmulator_data()
{
    QTest::addColumn<QByteArrayList>("pictures");
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<int>("blocks");
    QTest::newRow("128 x 64, total 1032")
        << QByteArrayList{bmp(128, 64)} << QList<QSize>{{128, 64}} << 5;
    QTest::newRow("32 x 254, total 1024")
        << QByteArrayList{bmp(32, 254)} << QList<QSize>{{32, 254}} << 5;
    // A picture with a byte of junk after its pixels: the one after it is still found whole.
    QTest::newRow("an odd record, then 128 x 64, total 1046")
        << QByteArrayList{bmp(8, 1) + "\x5a", bmp(128, 64)} << QList<QSize>{{8, 1}, {128, 64}} << 5;
}

// The whole chain at the line's own pace: the emulator keeps what it received, answers
// once after the erase and once after every block, and stores every picture as it was.
void TestBmpPanel::downloadsIntoEmulator()
{
    QFETCH(QByteArrayList, pictures);
    QFETCH(QList<QSize>, sizes);
    QFETCH(int, blocks);
    velix::module::ModuleCore core;
    velix::emulator::PtyHost host(core);
    const velix::base::Result<void> started = host.start();
    QVERIFY2(started, qPrintable(whyNot(started)));
    QTemporaryDir folder;
    for (qsizetype i = 0; i < pictures.size(); ++i)
        QVERIFY(writeFile(folder.filePath(QStringLiteral("p%1.bmp").arg(i)), pictures[i]));
    PtyWindow w(host.slavePath());
    w.find<velix::panels::BmpPanel>("fraBMP")->folderLists().setFolder(folder.path());
    w.click("Command38", kBmpTab);
    QTRY_VERIFY_WITH_TIMEOUT(w.label("lblStatus").endsWith(QStringLiteral("Download Done !")),
                             10000);
    const QByteArray file = readFile(folder.filePath(QStringLiteral("BmpImage.Rom")));
    QCOMPARE(core.downloadedFile().size(), blocks * 256);
    QVERIFY(core.downloadedFile().startsWith(file));
    QCOMPARE(core.downloadProgress().readyAnswers, blocks + 1);
    QCOMPARE(int(core.images().size()), int(sizes.size()));
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const auto& image = core.images().at(size_t(i));
        QCOMPARE(QSize(image.width, image.height), sizes[i]);
        QVERIFY(image.pixels.startsWith(pixelsOf(sizes[i].width(), sizes[i].height())));
    }

    // "BMP 표시" of the last one draws its own dots, as a clean record of it would.
    const int last = int(sizes.size()) - 1;
    w.find<QLineEdit>("Text74")->setText(QString::number(last));
    w.click("Command39", kBmpTab);
    velix::module::StoredImage clean{sizes[last].width(), sizes[last].height(),
                                     pixelsOf(sizes[last].width(), sizes[last].height())};
    velix::module::Layer expected;
    velix::module::drawStoredImage(expected, 50, 50, clean, false);
    QTRY_VERIFY(core.display().layer(2) == expected);
}

void TestBmpPanel::twoPicturesTotal2064()
{
    Download d;
    d.addPicture("a.bmp");
    d.addPicture("b.bmp");
    writeFile(d.folder.filePath(QStringLiteral("notes.txt")), "not a picture");
    d.start();
    QTRY_VERIFY(d.status().endsWith(QStringLiteral("Download Done !")));
    QCOMPARE(d.imageFile().mid(1032, 4), hex("08040000"));
    QCOMPARE(d.pty.received().mid(10, 2), hex("0900")); // 2064 / 256 + 1
    QCOMPARE(d.module.answers, 10);
}

// A name holding a line break cannot pass for a total line of its own in the status label.
void TestBmpPanel::statusShowsNamesEscaped()
{
    Download d;
    d.addPicture("a\nTotal Size : 0h.bmp");
    d.start();
    QTRY_VERIFY(d.status().endsWith(QStringLiteral("Download Done !")));
    QCOMPARE(d.status(), QStringLiteral("\"a\\nTotal Size : 0h.bmp\" Add..\r\nTotal Size : "
                                        "408h\r\nDownload Done !"));
}

void TestBmpPanel::moduleEndings_data()
{
    QTest::addColumn<char>("acknowledge");
    QTest::addColumn<int>("answerLimit");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("bytesSent");
    // Whether the port is held until the module has given up a download it may be inside.
    QTest::addColumn<bool>("held");

    QTest::newRow("silent module") << 'K' << -1 << kNoAnswerNotice << 10 << false;
    QTest::newRow("another module") << 'X' << 0 << kOldModuleNotice << 10 << false;
    QTest::newRow("stops answering at block 3")
        << 'K' << 3 << kCommErrorNotice << 17 + 3 * 261 << true;
}

void TestBmpPanel::moduleEndings()
{
    QFETCH(char, acknowledge);
    QFETCH(int, answerLimit);
    QFETCH(QString, notice);
    QFETCH(int, bytesSent);
    QFETCH(bool, held);
    Download d;
    d.module.acknowledge = answerLimit < 0 ? 'K' : acknowledge;
    if (answerLimit < 0)
        d.module.acknowledged = true; // never answers the request
    d.module.answerLimit = std::max(answerLimit, 0);
    d.addPicture("moon.bmp");
    d.start();
    QTRY_VERIFY(openNotice());
    QCOMPARE(takeNotice(), notice);
    QCOMPARE(int(d.pty.received().size()), bytesSent);
    QVERIFY(!d.status().contains(QStringLiteral("Download Done !")));
    QCOMPARE(d.bar()->value(), 0);
    QCOMPARE(d.w.link.isBusy(), held);
    QTRY_VERIFY(!d.w.link.isBusy());
    QCOMPARE(int(d.pty.received().size()), bytesSent);
}

// The cable pulled at block 3 ends the download at once, not after a wait per block.
void TestBmpPanel::pulledCableEndsAtOnce()
{
    Download d(60s);
    d.module.hangUpBefore = 3;
    d.addPicture("moon.bmp");
    d.start();
    QTRY_VERIFY_WITH_TIMEOUT(openNotice(), 5000);
    QCOMPARE(takeNotice(), kCommErrorNotice);
    QCOMPARE(d.bar()->value(), 0);
    QVERIFY(!d.w.link.isOpen());
    QVERIFY(!d.w.link.isBusy());
    QVERIFY(d.w.status().contains(QStringLiteral("끊")));
}

// A byte that arrives while the block count and the erase are still queued cannot be the
// module's answer to the erase: block 1 waits for the real answer, 300 ms later.
void TestBmpPanel::strayByteIsNoEraseAnswer()
{
    PanelFixture f;
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("moon.bmp")), bmp(128, 64)));
    qsizetype writesBeforeEraseAnswer = -1;
    f.fake->onWrite = [&](const QByteArray& bytes) {
        if (bytes == hex("1b5645777476676c756d"))
            f.fake->feed("K");
        else if (bytes == hex("0500"))
            f.fake->feed(hex("5a"));
        else if (bytes == "ErasE")
            QTimer::singleShot(300ms, f.fake, [&] {
                writesBeforeEraseAnswer = f.fake->writes.size();
                f.fake->feed(hex("00"));
            });
        else if (bytes == "WritE")
            f.fake->feed(hex("00"));
    };
    f.find<velix::panels::BmpPanel>("fraBMP")->folderLists().setFolder(folder.path());
    f.click("Command38");
    QTRY_VERIFY(f.find<QLabel>("lblStatus")->text().endsWith(QStringLiteral("Download Done !")));
    QCOMPARE(writesBeforeEraseAnswer, 3); // the request, the count and the erase, no block
    QCOMPARE(f.fake->writes.size(), 3 + 5 * 257);
}

// A module that answers every step with two bytes: the second is no answer to the next block,
// so each block still waits for its own answer, which comes 50 ms after its "WritE".
void TestBmpPanel::doubledAnswerRunsNoBlockAhead()
{
    PanelFixture f;
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("moon.bmp")), bmp(128, 64)));
    int answersGiven = 0;
    QList<int> answersBeforeWrite; // at each "WritE"
    const auto answerLater = [&] {
        QTimer::singleShot(50ms, f.fake, [&] {
            ++answersGiven;
            f.fake->feed(hex("0000"));
        });
    };
    f.fake->onWrite = [&](const QByteArray& bytes) {
        if (bytes == hex("1b5645777476676c756d")) {
            f.fake->feed("KK");
        } else if (bytes == "ErasE") {
            answerLater();
        } else if (bytes == "WritE") {
            answersBeforeWrite << answersGiven;
            answerLater();
        }
    };
    f.find<velix::panels::BmpPanel>("fraBMP")->folderLists().setFolder(folder.path());
    f.click("Command38");
    QTRY_VERIFY(f.find<QLabel>("lblStatus")->text().endsWith(QStringLiteral("Download Done !")));
    QCOMPARE(answersBeforeWrite, (QList<int>{1, 2, 3, 4, 5}));
}

void TestBmpPanel::screenReaderSendsNothingDuringDownload_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text"); // which of the controls of that name
    QTest::addColumn<QString>("action");
    const QString press = QAccessibleActionInterface::pressAction();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    QTest::newRow("backlight") << "Check1" << QString() << toggle;
    QTest::newRow("clear screen") << "Command3" << QString() << press;
    QTest::newRow("cursor shown") << "Check5" << QString() << toggle;
    QTest::newRow("back space") << "Command12" << QString() << press;
    QTest::newRow("text layer") << "Command6" << QString() << press;
    QTest::newRow("graphic text") << "Command7" << QString() << press;
    QTest::newRow("identification") << "Command47" << QString() << press;
    QTest::newRow("buffer query") << "Command48" << QString() << press;
    QTest::newRow("rate 9600") << "optBaud"
                               << "9600" << toggle;
    QTest::newRow("show picture") << "Command39" << QString() << press;
    QTest::newRow("direct load") << "Command37" << QString() << press;
}

// A screen reader works a control without any input event, which the window's input blocker
// never sees: while the download waits for the erase's answer, nothing of the control's may
// reach the line, and a box or option shows the state the module has.
void TestBmpPanel::screenReaderSendsNothingDuringDownload()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, action);
    PanelFixture f;
    f.link.setReplyTimeout(60s);
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("moon.bmp")), bmp(128, 64)));
    f.fake->onWrite = [&](const QByteArray& bytes) {
        if (bytes == hex("1b5645777476676c756d"))
            f.fake->feed("K");
    };
    auto* panel = f.find<velix::panels::BmpPanel>("fraBMP");
    panel->folderLists().setFolder(folder.path());
    panel->setFileChooser([&] { return folder.filePath(QStringLiteral("moon.bmp")); });
    f.click("Command38");
    QTRY_COMPARE(f.fake->writes.size(), 3); // the request, the block count and "ErasE"
    QVERIFY(f.link.isBusy());
    const QByteArray downloadBytes = f.fake->written();

    QAbstractButton* target = nullptr;
    for (QAbstractButton* b : f.window.findChildren<QAbstractButton*>(control)) {
        if (text.isEmpty() || b->text() == text)
            target = b;
    }
    QVERIFY(target);
    const bool checked = target->isChecked();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(target);
    QVERIFY(face && face->actionInterface());
    QVERIFY(face->actionInterface()->actionNames().contains(action));
    face->actionInterface()->doAction(action);
    // A press is a click a moment later; the refusal says it has come.
    QTRY_VERIFY2(
        f.window.statusBarWidget()->message().contains(QStringLiteral("모듈과 주고받는 중")),
        qPrintable(f.window.statusBarWidget()->message()));
    QCOMPARE(f.fake->written(), downloadBytes);
    QCOMPARE(target->isChecked(), checked);
    QVERIFY(f.link.isBusy());
    QCOMPARE(f.fake->clearOutputCount, 0);

    // The download goes on as if nothing had happened.
    f.fake->onWrite = [&](const QByteArray& bytes) {
        if (bytes == "WritE")
            f.fake->feed(hex("00"));
    };
    f.fake->feed(hex("00"));
    QTRY_VERIFY(f.find<QLabel>("lblStatus")->text().endsWith(QStringLiteral("Download Done !")));
    QCOMPARE(f.fake->writes.size(), 3 + 5 * 257);
}

void TestBmpPanel::refusedBeforeAnythingIsSent_data()
{
    QTest::addColumn<int>("pictures");
    QTest::addColumn<QString>("notice");
    QTest::newRow("no BMP files") << 0 << QStringLiteral("Error !|BMP파일이 없습니다.");
    // Eleven 320 x 240 pictures hold 105688 bytes of records.
    QTest::newRow("over 102400 bytes")
        << 11
        << QStringLiteral("Error !|다운로드할 수 있는 파일 사이즈를 초과하였습니다. 최대 102400 "
                          "byte 까지 가능합니다. : ");
}

void TestBmpPanel::refusedBeforeAnythingIsSent()
{
    QFETCH(int, pictures);
    QFETCH(QString, notice);
    PanelFixture f;
    QTemporaryDir folder;
    for (int i = 0; i < pictures; ++i)
        writeFile(folder.filePath(QStringLiteral("p%1.bmp").arg(i)), bmp(320, 240));
    writeFile(folder.filePath(QStringLiteral("readme.txt")), "text");
    f.find<velix::panels::BmpPanel>("fraBMP")->folderLists().setFolder(folder.path());
    QCOMPARE(f.click("Command38"), QByteArray());
    QCOMPARE(takeNotice(), notice);
    QVERIFY(f.fake->writes.isEmpty());
}

// The box keeps its text and adds the system's reason on a line of its own. A folder standing
// at the image file's name fails for root too.
void TestBmpPanel::failedFileGivesSystemReason()
{
    PanelFixture f;
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("moon.bmp")), bmp(128, 64)));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("BmpImage.Rom")));
    f.find<velix::panels::BmpPanel>("fraBMP")->folderLists().setFolder(folder.path());
    QCOMPARE(f.click("Command38"), QByteArray());
    QCOMPARE(takeNotice(),
             "Error !|File Open Error :" +
                 QDir::toNativeSeparators(folder.filePath(QStringLiteral("BmpImage.Rom"))) + u'\n' +
                 qt_error_string(EISDIR));
    QVERIFY(f.fake->writes.isEmpty());
}

// The head in a write of three and one of five, then every byte of the file in a write of its
// own, sent from the event loop: the click returns before a large file is out, and the link
// holds the user's input until it is.
void TestBmpPanel::directLoad_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QByteArray>("head");
    QTest::newRow("128 x 64 with the fields as they start")
        << 128 << 64 << "0" << hex("1b4244 0000 0000 02");
    QTest::newRow("5 KiB of pixels at X 300, 2.7 s on the line")
        << 256 << 160 << "300" << hex("1b4244 2c01 0000 02");
}

void TestBmpPanel::directLoad()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, x);
    QFETCH(QByteArray, head);
    PanelFixture f;
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("moon.bmp"));
    const QByteArray file = bmp(width, height);
    QVERIFY(writeFile(picture, file));
    auto* panel = f.find<velix::panels::BmpPanel>("fraBMP");
    panel->setFileChooser([&] { return picture; });
    f.setText("Text70", x);
    auto* bar = f.find<QProgressBar>("gagStatus");
    int highestBar = 0;
    QObject::connect(bar, &QProgressBar::valueChanged,
                     [&](int v) { highestBar = std::max(highestBar, v); });

    f.click("Command37");
    if (file.size() > 4096) {
        QVERIFY(f.link.isBusy());
        QVERIFY(f.fake->written().size() < 8 + file.size());
    }
    QTRY_VERIFY_WITH_TIMEOUT(!f.link.isBusy(), 20000);
    QCOMPARE(f.fake->written(), head + file);
    // The bar moves in kibibytes while the file goes out, and the label counts what went.
    QCOMPARE(highestBar, int(file.size() / 1024));
    QCOMPARE(bar->value(), 0);
    QCOMPARE(f.find<QLabel>("lblStatus")->text(),
             QStringLiteral("BMP 직접 로드: %1 바이트를 보냈습니다.").arg(file.size()));
    QCOMPARE(f.fake->writes.size(), 2 + file.size());
    QCOMPARE(f.fake->writes[1].size(), 5);
    QCOMPARE(f.find<QLineEdit>("Text69")->text(), QDir::toNativeSeparators(picture));
    QVERIFY(takeNotice().isEmpty());
}

enum class Refusal {
    Missing,
    Empty,
    NotBmp,
    SizeFieldShort,
    SizeFieldLong,
    OverOneMiB,
    Pipe,
    Link,
    Device
};

// Each row: a file the module must not get, and the reason told on its own line. Nothing is
// sent, not even the head; a pipe or device is refused at once rather than read for ever.
void TestBmpPanel::directLoadRefusals_data()
{
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("reason");
    const auto row = [](const char* name, Refusal r, const char* reason) {
        QTest::newRow(name) << int(r) << QString::fromUtf8(reason);
    };
    row("missing", Refusal::Missing, "파일이 없습니다.");
    row("empty", Refusal::Empty, "크기가 0바이트입니다.");
    row("not a BMP", Refusal::NotBmp, "BMP 파일이 아닙니다");
    // The module would take the bytes after 1086 for commands: here its rate command.
    row("commands after the picture", Refusal::SizeFieldShort,
        "BMP 머리의 크기 1086바이트가 "
        "파일 크기 1090바이트와 다릅니다.");
    row("size field beyond the end", Refusal::SizeFieldLong, "BMP 머리의 크기 40000바이트가");
    row("over 1 MiB", Refusal::OverOneMiB, "크기가 1075262바이트입니다.");
    row("named pipe", Refusal::Pipe, "일반 파일이 아닙니다.");
    row("symbolic link to a picture", Refusal::Link, "일반 파일이 아닙니다.");
    row("device", Refusal::Device, "일반 파일이 아닙니다.");
}

void TestBmpPanel::directLoadRefusals()
{
    QFETCH(int, refusal);
    QFETCH(QString, reason);
    PanelFixture f;
    QTemporaryDir folder;
    const QString moon = folder.filePath(QStringLiteral("moon.bmp"));
    QVERIFY(writeFile(moon, bmp(128, 64)));
    QString path = folder.filePath(QStringLiteral("chosen.bmp"));
    switch (Refusal(refusal)) {
    case Refusal::Missing:
        path = QStringLiteral("/nonexistent/moon.bmp");
        break;
    case Refusal::Empty:
        QVERIFY(writeFile(path, QByteArray()));
        break;
    case Refusal::NotBmp:
        QVERIFY(writeFile(path, "GIF89a, only named like a bitmap"));
        break;
    case Refusal::SizeFieldShort:
        QVERIFY(writeFile(path, bmp(128, 64) + hex("1b525300")));
        break;
    case Refusal::SizeFieldLong:
        QVERIFY(writeFile(path, bmp(128, 64, 1, 40000)));
        break;
    case Refusal::OverOneMiB:
        QVERIFY(writeFile(path, bmp(4096, 2100)));
        break;
    case Refusal::Pipe:
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Refusal::Link:
        QVERIFY(QFile::link(moon, path));
        break;
    case Refusal::Device:
        path = QStringLiteral("/dev/zero");
        break;
    }
    auto* panel = f.find<velix::panels::BmpPanel>("fraBMP");
    panel->setFileChooser([&] { return path; });
    QCOMPARE(f.click("Command37"), QByteArray());
    const QString notice = takeNotice();
    QVERIFY2(notice.startsWith("Error !|File Open Error :" + QDir::toNativeSeparators(path) + '\n'),
             qPrintable(notice));
    QVERIFY2(notice.contains(reason), qPrintable(notice));
    QVERIFY(!f.link.isBusy());
    QVERIFY(f.fake->writes.isEmpty());
}

// Cancel sends nothing and keeps the path; a refused field sends nothing either.
void TestBmpPanel::directLoadCancelAndFields()
{
    PanelFixture f;
    auto* panel = f.find<velix::panels::BmpPanel>("fraBMP");
    f.find<QLineEdit>("Text69")->setText(QStringLiteral("/earlier/choice.bmp"));
    panel->setFileChooser([] { return QString(); });
    QCOMPARE(f.click("Command37"), QByteArray());
    QCOMPARE(f.find<QLineEdit>("Text69")->text(), QStringLiteral("/earlier/choice.bmp"));

    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("moon.bmp"));
    QVERIFY(writeFile(picture, bmp(8, 8)));
    panel->setFileChooser([&] { return picture; });
    f.setText("Text75", "256");
    QCOMPARE(f.click("Command37"), QByteArray());
    QVERIFY(f.fake->writes.isEmpty());
}

// The cancel lets the block under way go out whole with its "WritE" and takes the module's
// answer to it. The module then still waits for block 5 and would take a new request as block
// bytes, so the port stays held until it has given the download up, the status bar saying so
// with the time left: "BMP파일 다운로드 하기" clicked at once sends nothing, and clicked once the
// port is free, it downloads whole.
void TestBmpPanel::cancelAtBlockAgainstEmulator()
{
    velix::module::ModuleCore core;
    velix::emulator::PtyHost host(core);
    const velix::base::Result<void> started = host.start();
    QVERIFY2(started, qPrintable(whyNot(started)));
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("big.bmp")), bmp(320, 240)));
    PtyWindow w(host.slavePath());
    auto* panel = w.find<velix::panels::BmpPanel>("fraBMP");
    auto* cancel = w.find<QPushButton>("cmdCancel");
    QVERIFY(!cancel->isEnabled());
    panel->folderLists().setFolder(folder.path());
    w.click("Command38", kBmpTab);
    QVERIFY(w.link.isBusy());
    QVERIFY(cancel->isEnabled());
    // 9600 bytes of pixels: 38 blocks, 0.136 s each on the line at 19200 baud. The click
    // comes as soon as the progress shows three blocks done, as a user's would while block 4
    // goes out; a test that looked now and then could miss the moment on a busy machine.
    auto* run = panel->findChild<velix::bitmap::DownloadRun*>();
    QVERIFY(run);
    QString shown;
    QObject::connect(run, &velix::bitmap::DownloadRun::progress, cancel, [&] {
        if (!shown.isEmpty() || !w.label("lblProgress").startsWith(QStringLiteral("블록 3/38,")))
            return;
        shown = w.label("lblProgress");
        QMetaObject::invokeMethod(
            cancel,
            [cancel] { QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center()); },
            Qt::QueuedConnection);
    });
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 10000);
    QVERIFY2(shown.contains(QStringLiteral("남은 시간 약 5초")), qPrintable(shown));
    QTRY_VERIFY(w.label("lblStatus").contains(QStringLiteral("다운로드를 취소했습니다")));
    QVERIFY(w.label("lblStatus")
                .endsWith(QStringLiteral(
                    "\r\n다운로드를 취소했습니다. 모듈의 이미지 메모리에 쓸 수 있는 그림이 "
                    "없으니 다시 다운로드하십시오.")));
    QVERIFY(!cancel->isEnabled());
    QVERIFY(w.label("lblProgress").isEmpty());
    QCOMPARE(w.find<QProgressBar>("gagStatus")->value(), 0);
    QVERIFY(takeNotice().isEmpty());
    // Block 4 was under way: it went whole, and its answer was taken, not left for later.
    QTRY_COMPARE(core.downloadProgress().blocksWritten, 4);
    QCOMPARE(core.downloadProgress().readyAnswers, 5);
    QCOMPARE(core.images().size(), size_t(0));

    QCOMPARE(core.downloadProgress().state, velix::module::DownloadState::Receiving);
    QVERIFY(w.link.isBusy());
    QVERIFY2(
        w.status().startsWith(QStringLiteral("모듈이 다운로드를 끝내기를 기다립니다… 남은 시간 ")),
        qPrintable(w.status()));
    const qint64 taken = host.bytesTaken();
    w.click("Command38", kBmpTab);
    QTRY_VERIFY_WITH_TIMEOUT(!w.link.isBusy(), 5000);
    QCOMPARE(host.bytesTaken(), taken);
    QCOMPARE(core.downloadProgress().state, velix::module::DownloadState::Aborted);
    QVERIFY2(!w.status().contains(QStringLiteral("기다립니다")), qPrintable(w.status()));
    QVERIFY(takeNotice().isEmpty());

    w.click("Command38", kBmpTab);
    QTRY_VERIFY_WITH_TIMEOUT(w.label("lblStatus").endsWith(QStringLiteral("Download Done !")),
                             20000);
    QCOMPARE(core.downloadProgress().state, velix::module::DownloadState::Complete);
    QCOMPARE(core.images().size(), size_t(1));
    QVERIFY(takeNotice().isEmpty());
}

void TestBmpPanel::closeQuestion_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("yes");
    QTest::newRow("window closed, no") << "window" << false;
    QTest::newRow("window closed, yes") << "window" << true;
    QTest::newRow("실행종료, no") << "Command2" << false;
    QTest::newRow("Ctrl+Q, yes") << "Ctrl+Q" << true;
}

// Closing while a download runs asks first; "no" lets the download go on to its end.
void TestBmpPanel::closeQuestion()
{
    QFETCH(QString, how);
    QFETCH(bool, yes);
    Download d;
    d.addPicture("moon.bmp");
    d.start();
    QVERIFY(d.w.link.isBusy());
    if (how == QStringLiteral("Command2")) {
        auto* exit = d.w.find<QPushButton>("Command2");
        QTest::mouseClick(exit, Qt::LeftButton, {}, exit->rect().center());
    } else if (how == QStringLiteral("Ctrl+Q")) {
        d.w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d.w.window));
        QTest::keyClick(&d.w.window, Qt::Key_Q, Qt::ControlModifier);
    } else {
        d.w.window.close();
    }
    QMessageBox* box = openNotice();
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QStringLiteral("VELIX helm Panel"));
    QVERIFY(box->text().endsWith(QStringLiteral("종료하시겠습니까?")));
    QVERIFY(d.w.window.isVisible());
    QVERIFY(d.w.link.isBusy());
    box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    QCOMPARE(d.w.window.isVisible(), !yes);
    if (!yes) {
        QTRY_VERIFY(d.status().endsWith(QStringLiteral("\r\nDownload Done !")));
        QCOMPARE(d.module.answers, 6);
        QVERIFY(!openNotice());
        d.w.window.close(); // nothing runs now: no question
        QVERIFY(!d.w.window.isVisible());
        QVERIFY(!openNotice());
    }
}

// A file copied into the folder, or one removed, shows in the lists without choosing the folder
// again; the chosen file stays chosen while it is there.
void TestBmpPanel::folderListsFollowTheDisk()
{
    PanelFixture f;
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("a.bmp")), bmp(8, 8)));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("c.bmp")), bmp(8, 8)));
    velix::panels::FolderLists& lists = f.find<velix::panels::BmpPanel>("fraBMP")->folderLists();
    lists.setFolder(folder.path());
    auto* file1 = f.find<QListWidget>("File1");
    file1->setCurrentRow(1);

    QVERIFY(writeFile(folder.filePath(QStringLiteral("b.bmp")), bmp(8, 8)));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    QTRY_COMPARE(lists.entries(), (QStringList{"a.bmp", "b.bmp", "c.bmp"}));
    QTRY_VERIFY(!f.find<QListWidget>("Dir1")->findItems("sub", Qt::MatchExactly).isEmpty());
    QCOMPARE(file1->currentItem()->text(), QStringLiteral("c.bmp"));

    QVERIFY(QFile::remove(folder.filePath(QStringLiteral("a.bmp"))));
    QTRY_COMPARE(lists.entries(), (QStringList{"b.bmp", "c.bmp"}));
}

// The folder list holds folders and links to folders, never a link to a device (as in
// /dev/serial/by-id) or to nothing; those are files, and the converter passes them over.
void TestBmpPanel::onlyFoldersAreFolders()
{
    PanelFixture f;
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("real")));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("real")),
                        folder.filePath(QStringLiteral("toFolder"))));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), folder.filePath(QStringLiteral("toDevice"))));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("gone")),
                        folder.filePath(QStringLiteral("toNothing"))));
    f.find<velix::panels::BmpPanel>("fraBMP")->folderLists().setFolder(folder.path());
    QStringList folders;
    const auto* dir1 = f.find<QListWidget>("Dir1");
    for (int row = 2; row < dir1->count(); ++row) // after the folder itself and the way up
        folders << dir1->item(row)->text();
    QCOMPARE(folders, (QStringList{"real", "toFolder"}));
}

QTEST_MAIN(TestBmpPanel)
#include "test_bmp_panel.moc"
