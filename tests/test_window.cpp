// SPDX-License-Identifier: MIT
// The real main window on a recording port: panels, the left column, the baud-rate
// options, check boxes and options changed by any means, the exit button, refused fields and
// the input held back during an exchange.
#include "FakePortDevice.h"
#include "app/ExpectedScreenWindow.h"
#include "app/InputBlocker.h"
#include "app/LineFit.h"
#include "app/MainWindow.h"
#include "app/OneLineLabel.h"
#include "app/PortButton.h"
#include "app/Remembered.h"
#include "app/StatusBar.h"
#include "app/TrafficMonitor.h"
#include "app/WindowOnScreen.h"
#include "applogic/Settings.h"
#include "applogic/WindowPlace.h"
#include "base/Language.h"
#include "demos/RandomSequence.h"
#include "link/SerialLink.h"
#include "panels/BmpPanel.h"
#include "panels/FolderLists.h"
#include "panels/PacketSender.h"
#include "protocol/BaudRates.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTabBar>
#include <QtTest>

using namespace velix;
using namespace std::chrono_literals;

namespace {

// Panel object names in tab order: tab i shows kPanels[i], which tabsSwitchPanels relies on when
// it indexes this array with the tab number.
const char* const kPanels[] = {"fraFont", "fraSystem", "fraGraphic", "fraData", "fraBMP"};

// A shown main window on a recording port at the start rate. Members are built in declaration
// order, so the fake exists before the link takes it and the link exists before the window is
// given it.
struct Fixture
{
    FakePortDevice* fake = new FakePortDevice;
    link::SerialLink link{fake, protocol::kStartBaudRate};
    demos::RandomSequence random;
    // The window gets the one port name /dev/ttyFAKE0, which statusBarNamesPort then finds in the
    // status bar.
    app::MainWindow window{link, random, {QStringLiteral("/dev/ttyFAKE0")}};

    Fixture()
    {
        // A short baud pause keeps each rate-change exchange brief, so the QSignalSpy waits below
        // return soon; inputHeldDuringExchange raises it to 300 ms to keep an exchange running.
        link.setBaudPause(20ms);
        window.show();
    }
    // Looked up by object name among all the window's descendants.
    QWidget* panel(const char* name) const { return window.findChild<QWidget*>(name); }
    // The names come back in kPanels order, so a test can compare them with a one-element list.
    QStringList visiblePanels() const
    {
        QStringList shown;
        for (const char* name : kPanels) {
            if (panel(name)->isVisible())
                shown << QString::fromLatin1(name);
        }
        return shown;
    }
    // All baud options share the object name optBaud and differ only by their "index" property, so
    // the wanted one is found by that property; null when no option carries the index.
    QRadioButton* baud(int index) const
    {
        for (auto* option : window.findChildren<QRadioButton*>(QStringLiteral("optBaud"))) {
            if (option->property("index").toInt() == index)
                return option;
        }
        return nullptr;
    }
    // The status bar's port text names the port and its settings, such as 19200,N,8,1.
    QString portText() const { return window.statusBarWidget()->portText(); }
};

// Makes `language` the window's language from now on.
bool speak(const QString& language)
{
    // ok() tells whether the language was taken; the tests that switch language put Korean back
    // with a scope guard.
    return base::Language::install(language).ok();
}

// A panel's place in twips, from its place in pixels.
QPoint twips(const QWidget* w)
{
    // With 1440 twips to an inch and 96 pixels to an inch, one pixel is 15 twips: a panel at (136,
    // 32) pixels reads as (2040, 480).
    return w->pos() * 15;
}

} // namespace

// Each slot builds its own window and port, so nothing carries from one test to the next except
// the installed language, which the switching tests restore.
class TestWindow : public QObject
{
    Q_OBJECT
private slots:
    void startShowsFontPanelOnly();
    void tabsSwitchPanels();
    void leftColumnStays();
    void statusBarNamesPort();
    void baudOptions();
    void baudChoiceChangesRate();
    void refusedBaudKeepsOption();
    void stateChangesFromAnySource_data();
    void stateChangesFromAnySource();
    void inputHeldDuringExchange();
    void refusedFieldSendsNothing();
    void exitClosesWithoutSending();
    void settingsRememberFoldersAndPlaces();
    void placeOnScreens_data();
    void placeOnScreens();
    void messageKeepsItsEnd_data();
    void messageKeepsItsEnd();
    void previewKeepsItsStart();
    void longPortTextKeepsTheWidth_data();
    void longPortTextKeepsTheWidth();
    void everyKeyIsInATooltip();
    void aboutBox_data();
    void aboutBox();
};

// The window opens at 876 x 620 pixels on the first tab, with only the font panel shown at its
// place of (136, 32) pixels.
void TestWindow::startShowsFontPanelOnly()
{
    Fixture f;
    QCOMPARE(f.window.windowTitle(), QStringLiteral("VELIX helm Panel"));
    QCOMPARE(f.window.size(), QSize(876, 620));
    QCOMPARE(f.visiblePanels(), QStringList{QStringLiteral("fraFont")});
    QCOMPARE(twips(f.panel("fraFont")), QPoint(2040, 480));
    QCOMPARE(f.window.tabMain()->currentIndex(), 0);
    QCOMPARE(f.window.tabMain()->count(), 5);
    QCOMPARE(f.window.tabMain()->tabText(0), QStringLiteral("글꼴및 텍스트 관련"));
    QCOMPARE(f.window.tabMain()->tabText(4), QStringLiteral("BMP관리"));
    QCOMPARE(f.window.pauseCount().count(), 10000);
    QVERIFY(f.fake->writes.isEmpty()); // nothing is sent at start
}

// Each tab shows exactly its own panel at the same corner, and its tooltip names its key: tab i
// has Ctrl+(i+1), so tab 0 has Ctrl+1.
void TestWindow::tabsSwitchPanels()
{
    Fixture f;
    for (int tab = 0; tab < 5; ++tab) {
        f.window.tabMain()->setCurrentIndex(tab);
        QCOMPARE(f.visiblePanels(), QStringList{QString::fromLatin1(kPanels[tab])});
        QCOMPARE(twips(f.panel(kPanels[tab])), QPoint(2040, 480));
        QCOMPARE(f.window.tabMain()->tabToolTip(tab), QStringLiteral("Ctrl+%1").arg(tab + 1));
    }
    QVERIFY(f.window.findChild<QPushButton*>("cmdTrafficMonitor")
                ->toolTip()
                .contains(QStringLiteral("Ctrl+M")));
    // 10575 x 7935 twips is 705 x 529 pixels.
    QCOMPARE(f.panel("fraBMP")->size() * 15, QSize(10575, 7935));
    // Switching back and forth hides the panel left behind, not only the last one shown.
    f.window.tabMain()->setCurrentIndex(1);
    QCOMPARE(f.visiblePanels(), QStringList{QStringLiteral("fraSystem")});
    f.window.tabMain()->setCurrentIndex(0);
    QCOMPARE(f.visiblePanels(), QStringList{QStringLiteral("fraFont")});
}

// The left column stays visible whichever panel is shown; tab 0 comes last so the column is
// checked again after coming back from the others.
void TestWindow::leftColumnStays()
{
    Fixture f;
    const char* const column[] = {"Label11", "Label12", "Label13", "Label14",
                                  "Label15", "Label16", "Frame1",  "Command3",
                                  "Text3",   "Slider1", "Check1",  "Command2"};
    for (int tab : {1, 2, 3, 4, 0}) {
        f.window.tabMain()->setCurrentIndex(tab);
        for (const char* name : column)
            QVERIFY2(f.window.findChild<QWidget*>(name)->isVisible(), name);
    }
    // (120, 3240) twips is (8, 216) pixels.
    QCOMPARE(twips(f.window.findChild<QWidget*>("Frame1")), QPoint(120, 3240));
    QCOMPARE(twips(f.window.findChild<QWidget*>("Label11")), QPoint(360, 480));
    QCOMPARE(f.window.findChild<QLabel*>("Label11")->font().pointSizeF(), 18.0);
    QVERIFY(f.window.findChild<QLabel*>("Label11")->font().bold());
    QCOMPARE(f.window.findChild<QPushButton*>("Command2")->text(), QStringLiteral("실행종료"));
}

void TestWindow::statusBarNamesPort()
{
    Fixture f;
    QVERIFY2(f.portText().contains(QStringLiteral("/dev/ttyFAKE0")) &&
                 f.portText().contains(QStringLiteral("19200,N,8,1")),
             qPrintable(f.portText()));

    // A second window on a port the fake reports missing, to see the text shown when no port
    // opened.
    auto* fake = new FakePortDevice;
    fake->missingPorts << QStringLiteral("/dev/ttyS0");
    link::SerialLink link(fake, protocol::kStartBaudRate);
    demos::RandomSequence random;
    app::MainWindow closed(link, random, {QStringLiteral("/dev/ttyS0")});
    QVERIFY2(closed.statusBarWidget()->portText().contains(QStringLiteral("열린 포트 없음")),
             qPrintable(closed.statusBarWidget()->portText()));

    // Unplugging the open port changes the first window's text too.
    f.fake->unplug();
    QVERIFY2(f.portText().contains(QStringLiteral("끊김")), qPrintable(f.portText()));
}

// Ten options with indexes 0 to 9; 7 and 9 are greyed, and 3, labelled 19200, is checked at start.
void TestWindow::baudOptions()
{
    Fixture f;
    for (int i = 0; i < 10; ++i) {
        QVERIFY(f.baud(i));
        QCOMPARE(f.baud(i)->isEnabled(), i != 7 && i != 9);
    }
    QVERIFY(f.baud(3)->isChecked());
    QCOMPARE(f.baud(3)->text(), QStringLiteral("19200"));
    // Two columns of five, rising from top to bottom.
    QCOMPARE(f.baud(0)->x(), f.baud(4)->x());
    QVERIFY(f.baud(5)->x() > f.baud(4)->x());
    QVERIFY(f.baud(1)->y() > f.baud(0)->y());
    QCOMPARE(f.baud(5)->y(), f.baud(0)->y());
}

void TestWindow::baudChoiceChangesRate()
{
    Fixture f;
    f.window.tabMain()->setCurrentIndex(1);
    QSignalSpy chosen(&f.link, &link::SerialLink::baudRateChosen);
    // The request is written at once on the click; its last byte follows the option's index, 08
    // here and 03 for the second click.
    QTest::mouseClick(f.baud(8), Qt::LeftButton);
    QCOMPARE(f.fake->written(), QByteArray::fromHex("1b525308"));
    // The rate itself changes only after the exchange, when baudRateChosen is emitted.
    QVERIFY(chosen.wait());
    QCOMPARE(f.fake->rateChanges, QList<qint32>{115200});
    // The rate changes on the open port: it is not opened a second time.
    QCOMPARE(f.fake->openCount, 1);
    QVERIFY(f.baud(8)->isChecked());
    QVERIFY(f.portText().contains(QStringLiteral("115200,N,8,1")));

    QTest::mouseClick(f.baud(3), Qt::LeftButton);
    QVERIFY(chosen.wait());
    QCOMPARE(f.fake->written(), QByteArray::fromHex("1b525308"
                                                    "1b525303"));
    QCOMPARE(f.fake->rateChanges, (QList<qint32>{115200, 19200}));
}

void TestWindow::refusedBaudKeepsOption()
{
    Fixture f;
    // 57600 belongs to option 6, clicked below.
    f.fake->refusedRates << 57600;
    f.window.tabMain()->setCurrentIndex(1);
    QSignalSpy refused(&f.link, &link::SerialLink::baudRateRefused);
    QTest::mouseClick(f.baud(6), Qt::LeftButton);
    // After the refusal the check goes back to option 3, the link keeps 19200 and the status
    // message names the refused rate.
    QVERIFY(refused.wait());
    QVERIFY(f.baud(3)->isChecked());
    QVERIFY(!f.baud(6)->isChecked());
    QCOMPARE(f.link.baudRate(), 19200);
    QVERIFY(f.window.statusBarWidget()->message().contains(QStringLiteral("57600")));
    // A greyed option cannot be chosen by a click.
    QTest::mouseClick(f.baud(9), Qt::LeftButton);
    QVERIFY(f.baud(3)->isChecked());
    // One write in all: the refused request was still sent, while the greyed option added none.
    QCOMPARE(f.fake->writes.size(), 1);
}

// How a row changes its control; rows carry it as int in an int column and the test casts it back.
enum class Change { Click, SpaceKey, ToggleAction };

void TestWindow::stateChangesFromAnySource_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("option"); // the baud option's index; -1 for a check box
    QTest::addColumn<int>("tab");
    QTest::addColumn<QList<QByteArray>>("writes");

    // One write per change of the check box, in order: the first change sends the first entry, the
    // second change the second.
    const QList<QByteArray> cursor{QByteArray::fromHex("1b435301"),
                                   QByteArray::fromHex("1b435300")};
    const QList<QByteArray> backlight{QByteArray::fromHex("1b424c01"),
                                      QByteArray::fromHex("1b424c00")};
    const QList<QByteArray> rate9600{QByteArray::fromHex("1b525302")};
    const std::pair<const char*, Change> changes[] = {{"click", Change::Click},
                                                      {"space key", Change::SpaceKey},
                                                      {"toggle action", Change::ToggleAction}};
    for (const auto& [how, change] : changes) {
        // Carried as int because the column is declared as int.
        const int c = int(change);
        QTest::addRow("Check5, %s", how) << c << QStringLiteral("Check5") << -1 << 0 << cursor;
        QTest::addRow("Check1, %s", how) << c << QStringLiteral("Check1") << -1 << 0 << backlight;
        // A checked option stays checked however often it is chosen: one write in all.
        QTest::addRow("9600, %s", how) << c << QStringLiteral("optBaud") << 2 << 1 << rate9600;
        // A greyed option takes no change at all.
        QTest::addRow("76800, %s", how)
            << c << QStringLiteral("optBaud") << 7 << 1 << QList<QByteArray>();
    }
}

// A check box or an option acts on every change of its state, exactly once, whether the mouse,
// the keyboard or a screen reader's toggle action (which changes it without a click) makes it.
// Each row changes the control twice.
void TestWindow::stateChangesFromAnySource()
{
    QFETCH(int, change);
    QFETCH(QString, control);
    QFETCH(int, option);
    QFETCH(int, tab);
    QFETCH(QList<QByteArray>, writes);
    Fixture f;
    f.window.tabMain()->setCurrentIndex(tab);
    // Check boxes are found by name, baud options by index since they all share the name optBaud.
    QAbstractButton* button = option < 0 ? f.window.findChild<QAbstractButton*>(control)
                                         : static_cast<QAbstractButton*>(f.baud(option));
    QVERIFY(button);
    // Two changes per row: a check box goes on and then off, while an option already chosen is
    // chosen again and stays as it is.
    for (int i = 0; i < 2; ++i) {
        switch (Change(change)) {
        case Change::Click:
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        case Change::SpaceKey:
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
            break;
        case Change::ToggleAction: {
            // The toggle goes through the accessibility interface, with no mouse or key event at
            // all.
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
            QVERIFY(face && face->actionInterface());
            face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            break;
        }
        }
        // Input is held while the link is busy (see inputHeldDuringExchange), so the next change
        // waits until the exchange is over.
        QTRY_VERIFY(!f.link.isBusy());
    }
    // Every write of both changes, in order; an extra or a missing write fails here.
    QCOMPARE(f.fake->writes, writes);
    // Only the 9600 row has an option with writes: one rate change, and the option still checked
    // after its second choice.
    if (option >= 0 && !writes.isEmpty()) {
        QCOMPARE(f.fake->rateChanges, QList<qint32>{9600});
        QVERIFY(button->isChecked());
    }
}

void TestWindow::inputHeldDuringExchange()
{
    Fixture f;
    // 300 ms keeps the first exchange running while the clicks and the key below arrive.
    f.link.setBaudPause(300ms);
    f.window.tabMain()->setCurrentIndex(1);
    QSignalSpy chosen(&f.link, &link::SerialLink::baudRateChosen);
    QTest::mouseClick(f.baud(2), Qt::LeftButton);
    // Input is held from the moment the request goes out.
    QVERIFY(f.window.inputBlocker()->isBlocking());
    QTest::mouseClick(f.baud(5), Qt::LeftButton); // swallowed: the first exchange runs
    // A key on the tab bar is held back too: the tab stays at 1.
    QTest::keyClick(f.window.tabMain(), Qt::Key_Right);
    QCOMPARE(f.window.tabMain()->currentIndex(), 1);
    // The traffic monitor sends nothing: it opens even now, to watch the exchange.
    auto* monitor = f.window.findChild<QPushButton*>("cmdTrafficMonitor");
    // Unlike the swallowed click, this button still works during the exchange.
    QTest::mouseClick(monitor, Qt::LeftButton);
    QVERIFY(f.window.trafficMonitor()->isVisible());
    QVERIFY(chosen.wait());
    QVERIFY(!f.window.inputBlocker()->isBlocking());
    // Only the first request was written; the click on option 5 left no trace.
    QCOMPARE(f.fake->written(), QByteArray::fromHex("1b525302"));
    QCOMPARE(chosen.size(), 1);
    QVERIFY(f.baud(2)->isChecked());
}

// The packet sender alone on an opened link, with two bare line edits as its fields.
void TestWindow::refusedFieldSendsNothing()
{
    auto* fake = new FakePortDevice;
    link::SerialLink link(fake, protocol::kStartBaudRate);
    link.open(QStringLiteral("fake"));
    panels::PacketSender sender(link);
    QSignalSpy message(&sender, &panels::PacketSender::message);
    QWidget form;
    auto* x = new QLineEdit(QStringLiteral("30"), &form);
    // 40000 is above 32767, the limit the message is expected to name.
    auto* y = new QLineEdit(QStringLiteral("40000"), &form);
    form.show();
    const auto& line = protocol::command(protocol::CommandId::LineTo);
    // One refused field stops the whole command: nothing is written, not even the valid X.
    QVERIFY(!sender.send(line, {panels::FieldRef{x, "X"}, panels::FieldRef{y, "Y"}}));
    QVERIFY(fake->writes.isEmpty());
    QCOMPARE(message.size(), 1);
    const QString text = message.at(0).at(0).toString();
    QVERIFY2(text.contains(QStringLiteral("'Y'")) && text.contains(QStringLiteral("32767")),
             qPrintable(text));
    // Only the refused field is marked, and focus moves to it; QTRY_VERIFY lets the focus change
    // arrive through the event loop.
    QVERIFY(y->property("velixRefused").toBool());
    QVERIFY(!x->property("velixRefused").toBool());
    QTRY_VERIFY(y->hasFocus());

    // Any edit clears the mark, even one that leaves the value out of range.
    QTest::keyClicks(y, QStringLiteral("1"));
    QVERIFY(!y->property("velixRefused").toBool());
    // Blanks around the number and a fraction do not refuse the field; this time the command is
    // written.
    y->setText(QStringLiteral(" 40.5 "));
    QVERIFY(sender.send(line, {panels::FieldRef{x, "X"}, panels::FieldRef{y, "Y"}}));
    QCOMPARE(fake->written(), QByteArray::fromHex("1b4c541e002800"));
}

void TestWindow::exitClosesWithoutSending()
{
    Fixture f;
    QVERIFY(f.window.isVisible());
    QTest::mouseClick(f.window.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    QVERIFY(!f.window.isVisible());
    QVERIFY(f.fake->writes.isEmpty());
}

// The BMP folder, the direct load's folder, the window's place and the traffic monitor come
// back as the last run left them; a remembered folder that is gone is passed over.
void TestWindow::settingsRememberFoldersAndPlaces()
{
    // One directory holds the settings file, one is the BMP folder, and one is moved to later.
    QTemporaryDir dir;
    QTemporaryDir pictures;
    QTemporaryDir elsewhere;
    const QString file = dir.filePath(QStringLiteral("velix-panel.ini"));
    {
        applogic::Settings settings(file);
        settings.setBmpFolder(pictures.path());
        // This folder is never created, so it is gone when the settings are read back.
        settings.setDirectLoadFolder(dir.filePath(QStringLiteral("gone")));
        settings.setWindowPlace({QRect(10, 20, 876, 620), QRect(9, 0, 878, 641)});
    }
    applogic::Settings settings(file);
    auto* fake = new FakePortDevice;
    link::SerialLink link{fake, protocol::kStartBaudRate};
    demos::RandomSequence random;
    app::MainWindow window{link, random, {QStringLiteral("/dev/ttyFAKE0")}};
    // Remembering is set up before show, so the window opens at the saved place.
    app::rememberIn(window, settings);
    window.show();
    // The saved place goes through the same screen fitting that placeOnScreens checks on its own.
    QCOMPARE(window.geometry(),
             app::clientRectOnScreens(settings.windowPlace(), window.geometry().size()));
    panels::BmpPanel& bmp = *window.bmpPanel();
    QCOMPARE(bmp.folderLists().folder(), pictures.path());
    // The direct load's remembered folder is gone, so it falls back to the BMP folder.
    QCOMPARE(bmp.directLoadFolder(), pictures.path());

    bmp.folderLists().setFolder(elsewhere.path());
    // A fresh Settings on the file already sees the new folder while the window is still open.
    QCOMPARE(applogic::Settings(file).bmpFolder(), elsewhere.path());
    // The chooser is replaced so no file dialog opens; it names a file in the settings' directory.
    bmp.setFileChooser([&] { return dir.filePath(QStringLiteral("moon.bmp")); });
    window.tabMain()->setCurrentIndex(4);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command37")), Qt::LeftButton);
    // Any modal box the load raises is closed so the test can go on; the loop runs until none is
    // left.
    while (auto* box = QApplication::activeModalWidget())
        box->close();
    // The direct load's folder becomes the folder of the file chosen.
    QCOMPARE(applogic::Settings(file).directLoadFolder(), dir.path());

    // Both are shown before the close, so the close finds them shown.
    window.trafficMonitor()->show();
    window.expectedScreen()->show();
    window.move(30, 40);
    // The place is read before the close, which is what stores it.
    const applogic::WindowPlace place = app::placeOf(window);
    window.close();
    QCOMPARE(applogic::Settings(file).windowPlace(), std::optional<applogic::WindowPlace>(place));
    QVERIFY(applogic::Settings(file).monitorShown());
    QVERIFY(!applogic::Settings(file).monitorGeometry().isEmpty());
    QVERIFY(applogic::Settings(file).expectedScreenShown());
    QVERIFY(!applogic::Settings(file).expectedScreenGeometry().isEmpty());
}

// Where the window goes at start (or after a language switch) from the place saved: there,
// while its frame lies whole on one screen; otherwise centred, never with a part (the title
// bar, the status bar) out of view.
void TestWindow::placeOnScreens_data()
{
    QTest::addColumn<QRect>("client"); // saved; none when not valid
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QList<QRect>>("areas");
    QTest::addColumn<QRect>("expected");
    const QSize size(876, 620);
    // A desktop with a panel at the bottom of the first screen, and a second screen right.
    const QList<QRect> two{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    // A title bar of 20 dots and a border of 1.
    const auto framed = [&](QPoint corner) { return QRect(corner, size).adjusted(-1, -20, 1, 1); };
    const auto at = [&](int x, int y) { return QRect(QPoint(x, y), size); };

    // With no frame saved the client itself is centred: (1920 - 876) / 2 = 522 and (1040 - 620) /
    // 2 = 210.
    QTest::newRow("nothing saved: centred on the first screen")
        << QRect() << QRect() << two << at(522, 210);
    QTest::newRow("on the first screen") << at(100, 80) << framed({100, 80}) << two << at(100, 80);
    QTest::newRow("on the second screen")
        << at(2000, 100) << framed({2000, 100}) << two << at(2000, 100);
    // A frame equal to the client lies whole on the first screen, so the place is kept.
    QTest::newRow("never framed (offscreen)") << at(30, 40) << at(30, 40) << two << at(30, 40);
    // The frame's bottom, 900 + 620 + 1 = 1521, is below 1040. Centring the 878 x 641 frame puts
    // it at (521, 199), and the client 1 right and 20 down at (522, 219).
    QTest::newRow("status bar under the panel (saved on a taller screen)")
        << at(100, 900) << framed({100, 900}) << two << at(522, 219);
    // The frame's top, 5 - 20 = -15, is above the screen.
    QTest::newRow("title bar above the top")
        << at(100, 5) << framed({100, 5}) << two << at(522, 219);
    // The frame's middle, 1499 + 439 = 1938, lies past 1920 on the second screen: the frame goes
    // to 1920 + 201 = 2121 and (1024 - 641) / 2 = 191, the client to (2122, 211).
    QTest::newRow("across two screens: centred on the one with its middle")
        << at(1500, 100) << framed({1500, 100}) << two << at(2122, 211);
    // 3500 is right of both screens, which end at 3200.
    QTest::newRow("on a screen that is gone")
        << at(3500, 100) << framed({3500, 100}) << two << at(522, 219);
    // At another scale the window can be larger than the screen: its corner stays in view.
    QTest::newRow("larger than the screen")
        << at(0, 0) << framed({0, 0}) << QList<QRect>{QRect(0, 0, 800, 600)} << at(1, 20);
}

void TestWindow::placeOnScreens()
{
    QFETCH(QRect, client);
    QFETCH(QRect, frame);
    QFETCH(QList<QRect>, areas);
    QFETCH(QRect, expected);
    std::optional<applogic::WindowPlace> saved;
    if (client.isValid())
        saved = applogic::WindowPlace{client, frame};
    // The screen areas are passed in, so the test does not depend on the screens of the machine it
    // runs on.
    QCOMPARE(applogic::clientRectFor(saved, expected.size(), areas), expected);
}

// A message too long for its room keeps what matters: its end (what went wrong, what to do)
// and a path's file name; paths give their middle folders first.
void TestWindow::messageKeepsItsEnd_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("chars"); // the room, in average characters
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    // Middle folders go first: the start keeps /home/ and the end keeps the file name, the line
    // number and the message.
    QTest::newRow("a script stopped")
        << QStringLiteral("/home/engineer/projects/velix/scripts/nightly/slow.velix:39: "
                          "스크립트를 멈췄습니다.")
        << 56 << QStringLiteral("/home/…/")
        << QStringLiteral("/slow.velix:39: 스크립트를 멈췄습니다.");
    // The long port path goes, and the advice at the end stays.
    QTest::newRow("a port's advice")
        << QStringLiteral("포트 /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0: "
                          "열 권한이 없습니다. 장치의 그룹에 드십시오: sudo adduser kim dialout, "
                          "그다음 다시 로그인")
        << 70 << QStringLiteral("포트 …")
        << QStringLiteral("sudo adduser kim dialout, 그다음 다시 로그인");
    // With no path the middle words go, leaving the first and last.
    QTest::newRow("no path: the middle goes")
        << QStringLiteral("모듈이 답하지 않았습니다. 케이블과 전원을 확인하고 다시 "
                          "보내십시오. 모듈이 아직 다운로드 중일 수 있습니다.")
        << 30 << QStringLiteral("모듈이") << QStringLiteral("있습니다.");
    // It fits, so only the line break changes, into a blank.
    QTest::newRow("room enough: as it is, a line break as a blank")
        << QStringLiteral("BMP 끝\n3개") << 40 << QStringLiteral("BMP 끝 3개")
        << QStringLiteral("BMP 끝 3개");
}

void TestWindow::messageKeepsItsEnd()
{
    QFETCH(QString, message);
    QFETCH(int, chars);
    QFETCH(QString, start);
    QFETCH(QString, end);
    const QFontMetrics metrics(QApplication::font());
    // The room in pixels: the font's average character width times the characters.
    const int width = metrics.averageCharWidth() * chars;
    const QString shown = app::fitLine(message, metrics, width);
    // The text shown fits the room and keeps the expected start and end.
    QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
    QVERIFY2(shown.startsWith(start) && shown.endsWith(end), qPrintable(shown));

    // The status bar shows it so.
    Fixture f;
    // The same message in the status bar's own label, at the label's width. Its shown end matches
    // the last six characters of the simplified message, since simplified() also turns the line
    // break into a blank.
    f.window.statusBarWidget()->say(message);
    const auto* label = f.window.findChild<app::OneLineLabel*>(QStringLiteral("statusMessage"));
    const QString shownThere = label->shownText();
    QVERIFY2(label->fontMetrics().horizontalAdvance(shownThere) <= label->contentsRect().width() &&
                 shownThere.endsWith(message.simplified().right(6)),
             qPrintable(shownThere));
}

// A preview names the command first and its bytes after: in a narrow slot the name stays.
void TestWindow::previewKeepsItsStart()
{
    Fixture f;
    const QString preview = QStringLiteral("LI 선 (30,10)-(300,200) · 1B 4C 49 1E 00 0A 00 2C "
                                           "01 C8 00 1B 4C 49 1E 00 0A 00 2C 01 C8 00");
    f.window.statusBarWidget()->showPreview(preview);
    auto* label = f.window.findChild<app::OneLineLabel*>(QStringLiteral("statusPreview"));
    // Twice the width of the command's name: the name fits, but the bytes after it cannot.
    label->resize(label->fontMetrics().horizontalAdvance(QStringLiteral("LI 선 (30,10)")) * 2,
                  label->height());
    const QString shown = label->shownText();
    // The text is cut at its end, marked with the ellipsis U+2026.
    QVERIFY2(shown.startsWith(QStringLiteral("LI 선")) && shown.endsWith(QChar(0x2026)),
             qPrintable(shown));
    QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width());
}

// The reason a port would not open can be longer than the window: the window keeps its width,
// and the port part's arrow has its own room beside the text.
void TestWindow::longPortTextKeepsTheWidth_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("reason");
    QTest::newRow("Korean") << "ko"
                            << "장치가 없습니다";
    QTest::newRow("English") << "en"
                             << "no such device";
}

void TestWindow::longPortTextKeepsTheWidth()
{
    QFETCH(QString, language);
    QFETCH(QString, reason);
    // The language is installed before the Fixture, so the window is built in it; the guard puts
    // Korean back even when a check fails.
    QVERIFY(speak(language));
    const auto korean = qScopeGuard([] { speak(QStringLiteral("ko")); });
    Fixture f;
    // Waiting for exposure makes the width read below the laid-out one.
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    const int width = f.window.width();
    const QString port =
        QStringLiteral("/dev/serial/by-id/usb-Silicon_Labs_CP2102N_USB_to_UART_Bridge_Controller_"
                       "8a4f2e1d9c6b7a5e3f2d1c0b-if00-port0");
    // The port is missing and the link is closed first, so the failed open is what the status bar
    // shows.
    f.fake->missingPorts << port;
    f.link.close();
    QVERIFY(!f.link.openFirst({port}));
    QVERIFY(f.portText().contains(port));
    // Once the layout has taken the new text in.
    QApplication::processEvents();
    // The long text does not raise the window's minimum width above the width it already has.
    QVERIFY2(f.window.minimumSizeHint().width() <= width,
             qPrintable(QString::number(f.window.minimumSizeHint().width())));
    QCOMPARE(f.window.width(), width);
    const app::PortButton* button = f.window.statusBarWidget()->portButton();
    // The text and the arrow have separate areas, and the arrow lies inside the button.
    QVERIFY(!button->textArea().intersects(button->arrowArea()));
    QVERIFY(button->rect().contains(button->arrowArea()));
    QVERIFY(button->fontMetrics().horizontalAdvance(button->shownText()) <=
            button->textArea().width());
    // The shortened text keeps its end, the reason, as fitLine does for messages.
    QVERIFY2(button->shownText().endsWith(reason, Qt::CaseInsensitive),
             qPrintable(button->shownText()));
    // At the width the window was laid out for.
    QCOMPARE(width, app::MainWindow::kWidthTwips / 15);
    // The tooltip keeps the whole port name that the shortened text lost.
    QVERIFY(button->toolTip().contains(port));
}

// A key nobody can see is a key nobody uses: each key of the window is named in the tooltip
// of a control that does the same.
void TestWindow::everyKeyIsInATooltip()
{
    Fixture f;
    QStringList tips;
    // Tab tooltips are not widget tooltips, so they are gathered apart.
    for (const QWidget* widget : f.window.findChildren<QWidget*>())
        tips << widget->toolTip();
    for (int i = 0; i < f.window.tabMain()->count(); ++i)
        tips << f.window.tabMain()->tabToolTip(i);
    const auto shortcuts = f.window.findChildren<QShortcut*>();
    QVERIFY(!shortcuts.isEmpty());
    for (const QShortcut* shortcut : shortcuts) {
        // Native text gives the same form the tooltips use, such as Ctrl+M; filter() matches by
        // substring, so a key counts when any tip contains it.
        const QString key = shortcut->key().toString(QKeySequence::NativeText);
        QVERIFY2(!tips.filter(key).isEmpty(), qPrintable(key));
    }
    // The exit button's tip names Ctrl+Q.
    QVERIFY(
        f.window.findChild<QPushButton*>("Command2")->toolTip().contains(QStringLiteral("Ctrl+Q")));
}

void TestWindow::aboutBox_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("licence");
    QTest::newRow("Korean") << "ko"
                            << "라이선스: MIT";
    QTest::newRow("English") << "en"
                             << "License: MIT";
}

// F1 and the status bar's button open the About box: the program, the version --version
// prints, the licence and the Qt it runs on.
void TestWindow::aboutBox()
{
    QFETCH(QString, language);
    QFETCH(QString, licence);
    QVERIFY(speak(language));
    const auto korean = qScopeGuard([] { speak(QStringLiteral("ko")); });
    Fixture f;
    // The window must be active for F1 to reach it.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QPushButton* button = f.window.statusBarWidget()->aboutButton();
    QCOMPARE(button->objectName(), QStringLiteral("cmdAbout"));
    QVERIFY(!button->accessibleName().isEmpty());
    // Pass 0 opens the box with F1 and pass 1 with the status bar's button, closing it between.
    for (int way = 0; way < 2; ++way) {
        if (way == 0)
            QTest::keyClick(&f.window, Qt::Key_F1);
        else
            QTest::mouseClick(button, Qt::LeftButton);
        QMessageBox* box = nullptr;
        // Found by its object name; QTRY_VERIFY lets the box open through the event loop.
        QTRY_VERIFY((box = f.window.findChild<QMessageBox*>(QStringLiteral("aboutBox"))) &&
                    box->isVisible());
        // VELIX_VERSION is a string literal joined to the program's name when compiled.
        for (const QString& part : {QStringLiteral("velix-panel " VELIX_VERSION), licence,
                                    QStringLiteral("Qt ") + QString::fromLatin1(qVersion())})
            QVERIFY2(box->text().contains(part), qPrintable(box->text()));
        box->close();
        // The test waits until no aboutBox child remains, so the second pass finds a box it opened
        // itself.
        QTRY_VERIFY(!f.window.findChild<QMessageBox*>(QStringLiteral("aboutBox")));
    }
    // Opening the About box sends nothing to the port.
    QVERIFY(f.fake->writes.isEmpty());
}

QTEST_MAIN(TestWindow)
#include "test_window.moc"
