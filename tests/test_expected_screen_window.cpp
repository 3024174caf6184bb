// SPDX-License-Identifier: MIT
// The expected screen's window on the real panel against the emulator's module on a
// pseudo-terminal: after each of the panel's buttons, the PNG it saves is the emulator's
// snapshot byte for byte; and it says why it may be wrong until "다시 시작".
#include "BmpFixture.h"
#include "PtyWindow.h"
#include "WhyNot.h"
#include "app/ExpectedScreenWindow.h"
#include "emulator/PtyHost.h"
#include "module/ModuleCore.h"
#include "module/ScreenPng.h"
#include "panels/BmpPanel.h"
#include "panels/FolderLists.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTemporaryDir>

#include <functional>

using namespace std::chrono_literals;

namespace {

constexpr int kFontTab = 0, kGraphicTab = 2, kBmpTab = 4;

// The panel on the emulator's terminal, counting what it writes.
struct Bench
{
    velix::module::ModuleCore core;
    velix::emulator::PtyHost host{core};
    QTemporaryDir folder; // the pictures to download
    QTemporaryDir other;  // the direct load's picture and the PNGs saved
    std::unique_ptr<PtyWindow> w;
    qint64 written = 0;

    bool start()
    {
        if (!host.start() || !folder.isValid() || !other.isValid())
            return false;
        w = std::make_unique<PtyWindow>(host.slavePath());
        QObject::connect(&w->link, &velix::link::SerialLink::traffic,
                         [this](velix::link::Direction direction, const QByteArray& bytes) {
                             if (direction == velix::link::Direction::Out)
                                 written += bytes.size();
                         });
        return w->link.isOpen();
    }
    velix::app::ExpectedScreenWindow* expected() const { return w->window.expectedScreen(); }
    // Everything written has crossed the line and the emulator has acted on it.
    bool settled() const
    {
        return !w->link.isBusy() && w->link.lineTimeLeft().count() == 0 &&
               host.bytesTaken() == written;
    }
    // What "PNG로 저장..." writes, read back.
    QByteArray savedPng()
    {
        const QString path = other.filePath(QStringLiteral("expected.png"));
        QFile::remove(path);
        expected()->setSaveChooser([path] { return path; });
        expected()->save();
        return readFile(path);
    }
};

} // namespace

class TestExpectedScreenWindow : public QObject
{
    Q_OBJECT
private slots:
    void agreesWithTheEmulator();
    void keyAndButtonOpenIt();
};

void TestExpectedScreenWindow::agreesWithTheEmulator()
{
    Bench b;
    QVERIFY(b.start());
    QVERIFY(writeFile(b.folder.filePath(QStringLiteral("moon.bmp")), bmp(128, 64)));
    const QString loaded = b.other.filePath(QStringLiteral("star.bmp"));
    QVERIFY(writeFile(loaded, bmp(64, 32)));
    PtyWindow& w = *b.w;
    b.expected()->show();
    // The port was opened on a module the panel had not seen.
    QTRY_VERIFY(!b.expected()->doubtNote().isEmpty());
    QTest::mouseClick(w.find<QPushButton>("cmdExpectedReset"), Qt::LeftButton);
    QTRY_COMPARE(b.expected()->doubtNote(), QString());

    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"a box and a filled circle",
         [&] {
             w.click("Command25", kGraphicTab);
             w.click("Command20", kGraphicTab);
         }},
        {"Korean text on the graphic layer and on the text layer",
         [&] {
             w.find<QPlainTextEdit>("Text6")->setPlainText(QStringLiteral("예상 화면 OK"));
             w.click("Command46", kFontTab);
             w.click("Command6", kFontTab);
         }},
        {"a download, then its picture shown",
         [&] {
             w.find<velix::panels::BmpPanel>("fraBMP")->folderLists().setFolder(b.folder.path());
             w.click("Command38", kBmpTab);
             QTRY_VERIFY_WITH_TIMEOUT(
                 w.label("lblStatus").endsWith(QStringLiteral("Download Done !")), 20000);
             w.find<QLineEdit>("Text72")->setText(QStringLiteral("170"));
             w.find<QLineEdit>("Text73")->setText(QStringLiteral("150"));
             w.click("Command39", kBmpTab);
         }},
        {"a direct load",
         [&] {
             w.find<velix::panels::BmpPanel>("fraBMP")->setFileChooser([&] { return loaded; });
             w.find<QLineEdit>("Text70")->setText(QStringLiteral("10"));
             w.find<QLineEdit>("Text71")->setText(QStringLiteral("170"));
             w.click("Command37", kBmpTab);
         }},
    };
    QByteArray before = velix::module::snapshotPng(b.core.display()).value();
    for (const auto& [name, run] : steps) {
        run();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY2_WITH_TIMEOUT(b.settled(), name, 20000);
        const QByteArray emulator = velix::module::snapshotPng(b.core.display()).value();
        QVERIFY2(emulator != before, name); // the step drew something
        QVERIFY2(b.savedPng() == emulator, name);
        QTRY_VERIFY2(b.expected()->shown() == b.core.display().compose(true), name);
        before = emulator;
    }
    // None of it gave a reason to doubt the screen.
    QCOMPARE(b.expected()->doubtNote(), QString());

    // A pulled cable: the screen may be wrong now, and says so until the next reset.
    b.host.stop();
    QTRY_VERIFY(!b.expected()->doubtNote().isEmpty());
    QTest::mouseClick(w.find<QPushButton>("cmdExpectedReset"), Qt::LeftButton);
    QTRY_COMPARE(b.expected()->doubtNote(), QString());
    QTRY_VERIFY(b.expected()->shown() == velix::module::ModuleCore().display().compose(true));
}

// Ctrl+D from the main window opens and closes it, as its button in the status bar does.
void TestExpectedScreenWindow::keyAndButtonOpenIt()
{
    Bench b;
    QVERIFY(b.start());
    PtyWindow& w = *b.w;
    auto* button = w.find<QPushButton>("cmdExpectedScreen");
    QVERIFY(button->toolTip().contains(QStringLiteral("Ctrl+D")));
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QTest::keyClick(&w.window, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(b.expected()->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!b.expected()->isVisible());
}

QTEST_MAIN(TestExpectedScreenWindow)
#include "test_expected_screen_window.moc"
