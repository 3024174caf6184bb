// SPDX-License-Identifier: MIT
// The language switch in the status bar: the window is built again in the other language,
// keeps what the user made of it, sends nothing, and the choice outlives the run.
#include "FakePortDevice.h"
#include "app/ExpectedScreenWindow.h"
#include "app/MainWindow.h"
#include "app/StatusBar.h"
#include "app/TrafficLog.h"
#include "app/TrafficMonitor.h"
#include "app/WindowHost.h"
#include "applogic/Settings.h"
#include "base/Language.h"
#include "base/UiText.h"
#include "demos/RandomSequence.h"
#include "link/SerialLink.h"
#include "protocol/BaudRates.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using velix::base::Language;

// Checks which language the panel starts in and what a switch while running keeps, changes and
// sends.
class TestLanguageSwitch : public QObject
{
    Q_OBJECT
private slots:
    void startLanguage_data();
    void startLanguage();
    void switchKeepsWhatTheUserMade();
    void qtSpeaksKoreanInKorean();
};

// The rows give the order of choice. A --lang argument comes first, then a remembered language the
// panel supports, and otherwise Korean; a remembered "fr" falls back to "ko".
void TestLanguageSwitch::startLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("language");
    const QString p = QStringLiteral("velix-panel");
    QTest::newRow("first run") << QStringList{p} << QString() << "ko";
    QTest::newRow("remembered English") << QStringList{p} << "en"
                                        << "en";
    QTest::newRow("remembered Korean") << QStringList{p} << "ko"
                                       << "ko";
    QTest::newRow("a remembered value we lack") << QStringList{p} << "fr"
                                                << "ko";
    QTest::newRow("--lang wins over it") << QStringList{p, "--lang", "ko"} << "en"
                                         << "ko";
    QTest::newRow("--lang= form") << QStringList{p, "--lang=en"} << QString() << "en";
    // Named wrongly on the command line it is reported, not replaced.
    QTest::newRow("--lang named wrongly") << QStringList{p, "--lang", "fr"} << "en"
                                          << "fr";
}

// Language::chosen takes the command line and the remembered value, which is an empty string on a
// first run.
void TestLanguageSwitch::startLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, remembered);
    QFETCH(QString, language);
    QCOMPARE(Language::chosen(arguments, remembered), language);
}

// The settings file lives in a temporary folder, so the remembered language this test writes never
// reaches the user's own settings.
void TestLanguageSwitch::switchKeepsWhatTheUserMade()
{
    QTemporaryDir home;
    velix::applogic::Settings settings(home.filePath(QStringLiteral("settings.ini")));
    // The fake port records every byte the link writes, which the last check reads.
    auto* fake = new FakePortDevice;
    velix::link::SerialLink link(fake, velix::protocol::kStartBaudRate);
    velix::demos::RandomSequence random;
    velix::app::WindowHost host(link, random, settings);
    host.start({QStringLiteral("/dev/ttyFAKE0")});
    QVERIFY(QTest::qWaitForWindowExposed(host.window()));

    // The user types, ticks, slides, changes the rate and moves to the graphic tab.
    velix::app::MainWindow* before = host.window();
    before->findChild<QLineEdit*>(QStringLiteral("Text20"))->setText(QStringLiteral(" 12.5"));
    before->findChild<QPlainTextEdit*>(QStringLiteral("Text6"))
        ->setPlainText(QStringLiteral("안녕\nHello"));
    before->findChild<QCheckBox*>(QStringLiteral("Check5"))->setChecked(true);
    before->findChild<QSlider*>(QStringLiteral("Slider1"))->setValue(444);
    // The rate change finishes asynchronously, so the test waits for the link to report 9600.
    link.chooseBaudRate(9600, QByteArray("\x1bRS\x03", 4));
    QTRY_COMPARE(link.baudRate(), 9600);
    before->tabMain()->setCurrentIndex(2);
    // The expected screen is open and draws the box sent ("BOX" from its corner 90,40).
    before->expectedScreen()->show();
    QTest::mouseClick(before->findChild<QPushButton*>(QStringLiteral("Command25")), Qt::LeftButton);
    // Waits until the corner pixel at 90,40 is black (value 0), meaning the box has been drawn.
    QTRY_COMPARE(before->expectedScreen()->shown().pixelColor(90, 40).value(), 0);
    const QImage drawn = before->expectedScreen()->shown();
    const QString koreanTab = before->tabMain()->tabText(0);
    // The log may fill asynchronously, so the test waits for a first row before counting rows.
    QTRY_VERIFY(host.window()->trafficMonitor()->log().rowCount() > 0);
    const int lines = host.window()->trafficMonitor()->log().rowCount();
    // Clearing the writes here means the final check counts only bytes written by the two
    // switches.
    fake->writes.clear();

    // The spy exists before the click so the rebuilt signal cannot be missed. host.window() is
    // read again after each switch because the host replaces the window.
    auto switchOnce = [&] {
        QSignalSpy rebuilt(&host, &velix::app::WindowHost::rebuilt);
        QPushButton* button = host.window()->statusBarWidget()->languageButton();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QVERIFY(rebuilt.wait(2000));
        QVERIFY(QTest::qWaitForWindowExposed(host.window()));
    };
    switchOnce();
    velix::app::MainWindow* after = host.window();
    QCOMPARE(Language::current(), QStringLiteral("en"));
    QCOMPARE(settings.language(), QStringLiteral("en"));
    // After the switch to English the button offers Korean, written in Korean.
    QCOMPARE(after->statusBarWidget()->languageButton()->text(), QStringLiteral("한국어"));
    QVERIFY(after->tabMain()->tabText(0) != koreanTab);
    QCOMPARE(after->findChild<QLineEdit*>(QStringLiteral("Text20"))->text(),
             QStringLiteral(" 12.5"));
    QCOMPARE(after->findChild<QPlainTextEdit*>(QStringLiteral("Text6"))->toPlainText(),
             QStringLiteral("안녕\nHello"));
    QVERIFY(after->findChild<QCheckBox*>(QStringLiteral("Check5"))->isChecked());
    QCOMPARE(after->findChild<QSlider*>(QStringLiteral("Slider1"))->value(), 444);
    QCOMPARE(after->tabMain()->currentIndex(), 2);
    QVERIFY(after->findChild<QWidget*>(QStringLiteral("fraGraphic"))->isVisible());
    QVERIFY(!after->findChild<QWidget*>(QStringLiteral("fraFont"))->isVisible());
    // Only the 9600 option may be checked. Any other checked rate, or 9600 left unchecked, fails.
    for (QRadioButton* option : after->findChildren<QRadioButton*>(QStringLiteral("optBaud")))
        QCOMPARE(option->isChecked(), option->text() == QStringLiteral("9600"));
    // The rebuilt window keeps the traffic log's rows rather than starting empty.
    QVERIFY(after->trafficMonitor()->log().rowCount() >= lines);
    // The same model behind a new window: the box is still there, the note in English.
    QVERIFY(after->expectedScreen()->isVisible());
    QCOMPARE(after->expectedScreen()->shown(), drawn);
    QVERIFY(after->expectedScreen()->doubtNote().contains(QStringLiteral("press 'Reset'")));
    // The link itself is untouched by the switch: still open, still at 9600.
    QCOMPARE(link.isOpen(), true);
    QCOMPARE(link.baudRate(), 9600);

    switchOnce();
    QCOMPARE(Language::current(), QStringLiteral("ko"));
    QCOMPARE(settings.language(), QStringLiteral("ko"));
    QCOMPARE(host.window()->tabMain()->tabText(0), koreanTab);
    QCOMPARE(host.window()->findChild<QLineEdit*>(QStringLiteral("Text20"))->text(),
             QStringLiteral(" 12.5"));
    // Neither switch, nor restoring the cursor box that sends when it changes, wrote a byte.
    QCOMPARE(fake->written(), QByteArray());
}

// Qt's own dialog texts must follow the installed language both ways. The test ends with Korean
// installed again.
void TestLanguageSwitch::qtSpeaksKoreanInKorean()
{
    QVERIFY(Language::install(QStringLiteral("ko")));
    const QString yes = QCoreApplication::translate("QPlatformTheme", "&Yes");
    QVERIFY2(yes != QStringLiteral("&Yes"), "Qt's Korean catalogue is not installed");
    QVERIFY(Language::install(QStringLiteral("en")));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    QVERIFY(Language::install(QStringLiteral("ko")));
}

QTEST_MAIN(TestLanguageSwitch)
#include "test_language_switch.moc"
