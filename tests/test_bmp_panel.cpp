// The BMP panel on the real window: the download of a converted folder against a module
// the test scripts on a pseudo-terminal (every ending the module can cause), the refusals
// that send nothing, and the direct load.
#include "BmpFixture.h"
#include "BmpPanel.h"
#include "DownloadNotices.h"
#include "FolderLists.h"
#include "Hex.h"
#include "Layer.h"
#include "ModuleCore.h"
#include "PanelFixture.h"
#include "Pictures.h"
#include "PtyHost.h"
#include "PtyPair.h"
#include "PtyWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QSocketNotifier>
#include <QTemporaryDir>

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

    explicit Download(std::chrono::milliseconds replyTimeout = 300ms)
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
        w.find<velix::bitmap::BmpPanel>("fraBMP")->folderLists().setFolder(folder.path());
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
    void moduleEndings_data();
    void moduleEndings();
    void pulledCableEndsAtOnce();
    void strayByteIsNoEraseAnswer();
    void refusedBeforeAnythingIsSent_data();
    void refusedBeforeAnythingIsSent();
    void directLoad();
    void directLoadRefusals();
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
    velix::emulator::ModuleCore core;
    velix::emulator::PtyHost host(core);
    QString error;
    QVERIFY2(host.start(&error), qPrintable(error));
    QTemporaryDir folder;
    for (qsizetype i = 0; i < pictures.size(); ++i)
        QVERIFY(writeFile(folder.filePath(QStringLiteral("p%1.bmp").arg(i)), pictures[i]));
    PtyWindow w(host.slavePath());
    w.find<velix::bitmap::BmpPanel>("fraBMP")->folderLists().setFolder(folder.path());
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
    velix::emulator::StoredImage clean{sizes[last].width(), sizes[last].height(),
                                       pixelsOf(sizes[last].width(), sizes[last].height())};
    velix::emulator::Layer expected;
    velix::emulator::drawStoredImage(expected, 50, 50, clean, false);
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

void TestBmpPanel::moduleEndings_data()
{
    QTest::addColumn<char>("acknowledge");
    QTest::addColumn<int>("answerLimit");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("bytesSent");

    QTest::newRow("silent module") << 'K' << -1 << kNoAnswerNotice << 10;
    QTest::newRow("another module") << 'X' << 0 << kOldModuleNotice << 10;
    QTest::newRow("stops answering at block 3") << 'K' << 3 << kCommErrorNotice << 17 + 3 * 261;
}

void TestBmpPanel::moduleEndings()
{
    QFETCH(char, acknowledge);
    QFETCH(int, answerLimit);
    QFETCH(QString, notice);
    QFETCH(int, bytesSent);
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
    QVERIFY(!d.w.link.isBusy());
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
    f.find<velix::bitmap::BmpPanel>("fraBMP")->folderLists().setFolder(folder.path());
    f.click("Command38");
    QTRY_VERIFY(f.find<QLabel>("lblStatus")->text().endsWith(QStringLiteral("Download Done !")));
    QCOMPARE(writesBeforeEraseAnswer, 3); // the request, the count and the erase, no block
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
    f.find<velix::bitmap::BmpPanel>("fraBMP")->folderLists().setFolder(folder.path());
    QCOMPARE(f.click("Command38"), QByteArray());
    QCOMPARE(takeNotice(), notice);
    QVERIFY(f.fake->writes.isEmpty());
}

void TestBmpPanel::directLoad()
{
    PanelFixture f;
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("moon.bmp"));
    const QString empty = folder.filePath(QStringLiteral("empty.bmp"));
    writeFile(picture, bmp(128, 64));
    writeFile(empty, QByteArray());
    auto* panel = f.find<velix::bitmap::BmpPanel>("fraBMP");

    panel->setFileChooser([&] { return picture; });
    const QByteArray sent = f.click("Command37");
    QCOMPARE(sent.size(), 1094);
    QCOMPARE(sent.left(8), hex("1b4244"
                               "0000"
                               "0000"
                               "02"));
    QCOMPARE(sent.mid(8), bmp(128, 64));
    // The head in a write of three and one of five, then every byte in a write of its own.
    QCOMPARE(f.fake->writes.size(), 2 + 1086);
    QCOMPARE(f.fake->writes[1].size(), 5);
    QCOMPARE(f.find<QLineEdit>("Text69")->text(), QDir::toNativeSeparators(picture));

    panel->setFileChooser([&] { return empty; });
    f.setText("Text70", "300");
    QCOMPARE(f.click("Command37"), hex("1b4244"
                                       "2c01"
                                       "0000"
                                       "02"));
}

void TestBmpPanel::directLoadRefusals()
{
    PanelFixture f;
    auto* panel = f.find<velix::bitmap::BmpPanel>("fraBMP");
    f.find<QLineEdit>("Text69")->setText(QStringLiteral("/earlier/choice.bmp"));

    // Cancel: nothing sent, the path stays.
    panel->setFileChooser([] { return QString(); });
    QCOMPARE(f.click("Command37"), QByteArray());
    QCOMPARE(f.find<QLineEdit>("Text69")->text(), QStringLiteral("/earlier/choice.bmp"));

    // A file that cannot be read: the message, and not even the head.
    const QString missing = QStringLiteral("/nonexistent/moon.bmp");
    panel->setFileChooser([&] { return missing; });
    QCOMPARE(f.click("Command37"), QByteArray());
    QCOMPARE(takeNotice(), QStringLiteral("Error !|File Open Error :") + missing);

    // A refused field: nothing either.
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("moon.bmp"));
    writeFile(picture, bmp(8, 8));
    panel->setFileChooser([&] { return picture; });
    f.setText("Text75", "256");
    QCOMPARE(f.click("Command37"), QByteArray());
}

QTEST_MAIN(TestBmpPanel)
#include "test_bmp_panel.moc"
