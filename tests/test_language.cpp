// SPDX-License-Identifier: MIT
// The panel in English (--lang en): Korean by default, every text the user reads in English
// once asked, the same bytes on the wire in both, and every control named for screen readers.
// The English translation stays installed once loaded, so the Korean cases come first.
#include "Hex.h"
#include "PanelFixture.h"
#include "app/TrafficLog.h"
#include "app/TrafficMonitor.h"
#include "base/Language.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>

using velix::base::Language;
using velix::link::Direction;

namespace {

using namespace std::chrono_literals;

// Buttons whose click starts something longer than a packet (a demonstration, a conversion
// of the current folder, a file dialog's load) or ends the program.
const QStringList kNotAPacket = {"Command2",  "Command37", "Command38", "Command40", "Command41",
                                 "Command42", "Command43", "Command44", "Command45", "Command50"};

// What each command button of a fresh window writes when clicked, its fields as they start.
QMap<QString, QByteArray> bytesOfEveryButton()
{
    PanelFixture f;
    f.link.setReplyTimeout(10ms); // nobody answers the queries here
    QMap<QString, QByteArray> sent;
    for (QPushButton* button : f.window.findChildren<QPushButton*>()) {
        const QString name = button->objectName();
        if (!name.startsWith(QLatin1String("Command")) || kNotAPacket.contains(name))
            continue;
        sent[name] = f.click(name);
        if (!QTest::qWaitFor([&] { return !f.link.isBusy(); }, 5000))
            qWarning("%s left the link busy", qPrintable(name));
    }
    return sent;
}

bool hasHangul(const QString& text)
{
    static const QRegularExpression hangul(QStringLiteral("[\\x{AC00}-\\x{D7A3}]"));
    return text.contains(hangul);
}

// Every text of the window a user reads or a screen reader speaks, with where it is; the
// contents of the text fields are the user's own (text for the module) and not among them.
QStringList textsOf(QWidget* window)
{
    QStringList texts;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets << window;
    for (QWidget* w : widgets) {
        const QString where =
            w->objectName() + u'/' + QString::fromLatin1(w->metaObject()->className());
        texts << where + u':' + w->windowTitle() << where + u':' + w->accessibleName()
              << where + u':' + w->accessibleDescription() << where + u':' + w->toolTip();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            texts << where + u':' + b->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            texts << where + u':' + l->text();
        if (auto* g = qobject_cast<QGroupBox*>(w))
            texts << where + u':' + g->title();
        if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                texts << where + u':' + t->tabText(i);
        }
    }
    return texts;
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT
private slots:
    void languageFromArguments_data();
    void languageFromArguments();
    void onlyKoreanAndEnglish();
    void englishSendsTheSameBytes();
    void englishShowsNoKorean();
    void englishRefusalNamesFieldAndRange();
    void englishTrafficMonitor();
    void everyControlIsNamedAndEveryFieldDescribed();
};

void TestLanguage::languageFromArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("language");
    QTest::newRow("nothing: Korean") << QStringList{"velix-panel"} << "ko";
    QTest::newRow("--lang en") << QStringList{"velix-panel", "--port", "/dev/x", "--lang", "en"}
                               << "en";
    QTest::newRow("--lang=en") << QStringList{"velix-panel", "--lang=en"} << "en";
    QTest::newRow("--lang without a value") << QStringList{"velix-panel", "--lang"} << "ko";
}

void TestLanguage::languageFromArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, language);
    QCOMPARE(Language::fromArguments(arguments), language);
}

void TestLanguage::onlyKoreanAndEnglish()
{
    QVERIFY(Language::install(QStringLiteral("ko")));
    const velix::base::Result<void> french = Language::install(QStringLiteral("fr"));
    QVERIFY(!french);
    QCOMPARE(french.error(), QStringLiteral("지원하지 않는 언어입니다: fr (ko, en 가운데 하나)"));
}

void TestLanguage::englishSendsTheSameBytes()
{
    const QMap<QString, QByteArray> korean = bytesOfEveryButton();
    const velix::base::Result<void> installed = Language::install(QStringLiteral("en"));
    QVERIFY2(installed, qPrintable(installed.ok() ? QString() : installed.error()));
    const QMap<QString, QByteArray> english = bytesOfEveryButton();
    QCOMPARE(english, korean);
    QStringList silent;
    for (auto it = korean.cbegin(); it != korean.cend(); ++it) {
        if (it.value().isEmpty())
            silent << it.key();
    }
    QVERIFY2(silent.isEmpty(), qPrintable(silent.join(u' ')));
    // The text for the module is the user's, in whatever language: it stays as written.
    PanelFixture f;
    QCOMPARE(f.find<QPlainTextEdit>(QStringLiteral("Text6"))->toPlainText(),
             QStringLiteral("잔트릭 ZANTRIX\n"));
}

void TestLanguage::englishShowsNoKorean()
{
    PanelFixture f;
    QStringList korean;
    for (const QString& text : textsOf(&f.window)) {
        // A button's description is what it sends, the text for the module included; the
        // language switch offers Korean in Korean.
        if (hasHangul(text) && !text.contains(QStringLiteral("잔트릭 ZANTRIX")) &&
            text != QStringLiteral("cmdLanguage/QPushButton:한국어"))
            korean << text;
    }
    QVERIFY2(korean.isEmpty(), qPrintable(korean.join(u'\n')));
    QCOMPARE(f.window.tabMain()->tabText(0), QStringLiteral("Font and text"));
}

void TestLanguage::englishRefusalNamesFieldAndRange()
{
    PanelFixture f;
    f.setText(QStringLiteral("Text1"), QStringLiteral("300"));
    QCOMPARE(f.click(QStringLiteral("Command1")), QByteArray());
    QCOMPARE(f.window.statusBarWidget()->message(),
             QStringLiteral("The value of the field 'Font' is out of range. Enter a number from "
                            "0 to 255. Nothing was sent."));
}

// The monitor words what went over the line in English; the text for the module stays as
// the user typed it, in quotes.
void TestLanguage::englishTrafficMonitor()
{
    PanelFixture f;
    velix::app::TrafficLog& log = f.window.trafficMonitor()->log();
    log.flush();
    const int first = log.rowCount();
    QCOMPARE(f.click(QStringLiteral("Command7")), hex("1b5052c0dcc6aeb8af205a414e545249580d0a00"));
    QCOMPARE(f.click(QStringLiteral("Command6")), hex("c0dcc6aeb8af205a414e545249580d0a"));
    log.flush();
    QCOMPARE(log.rowCount(), first + 2);
    QCOMPARE(log.line(first).body(),
             QStringLiteral("sent  1B 50 52 C0 DC C6 AE B8 AF 20 5A 41 4E 54 52 49 58 0D 0A 00  "
                            "PR text overlaid \"잔트릭 ZANTRIX\\r\\n\""));
    QCOMPARE(log.line(first + 1).body(),
             QStringLiteral("sent  C0 DC C6 AE B8 AF 20 5A 41 4E 54 52 49 58 0D 0A  "
                            "text \"잔트릭 ZANTRIX\\r\\n\""));

    // A download of one block, each step answered.
    QByteArray block;
    for (int b = 0; b < 256; ++b)
        block.append(char(b));
    velix::app::TrafficLog download;
    qint64 ms = 0;
    for (const auto& [direction, bytes] : std::initializer_list<std::pair<Direction, QByteArray>>{
             {Direction::Out, hex("1b5645777476676c756d")},
             {Direction::In, "K"},
             {Direction::Out, hex("0100") + "ErasE"},
             {Direction::In, "K"},
             {Direction::Out, block + "WritE"},
             {Direction::In, "K"}})
        download.recordAt(direction, bytes, ++ms);
    download.flush();
    QStringList lines;
    for (int row = 0; row < download.rowCount(); ++row)
        lines << download.line(row).body();
    QCOMPARE(lines,
             (QStringList{"sent  1B 56 45 77 74 76 67 6C 75 6D  download request",
                          "received  4B  download answer K: request accepted",
                          "sent  01 00 45 72 61 73 45  download erase: block count 1",
                          "received  4B  download answer K: time for block 1/1",
                          "sent  00 01 02 03 04 05 06 07 … FD FE FF 57 72 69 74 45 (261 bytes)  "
                          "download block 1/1 · download end: block count 1, 256 bytes",
                          "received  4B  download answer K: last block received"}));
}

// A screen reader finds every control by its name, and reads each field's range and each
// button's bytes as their descriptions.
void TestLanguage::everyControlIsNamedAndEveryFieldDescribed()
{
    PanelFixture f;
    QStringList unnamed;
    QStringList undescribed;
    for (QWidget* w : f.window.findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->isWindow())
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << w->objectName() + u'/' + QString::fromLatin1(w->metaObject()->className());
        const bool command = w->objectName().startsWith(QLatin1String("Command")) &&
                             !kNotAPacket.contains(w->objectName());
        const bool numberField = qobject_cast<QLineEdit*>(w) && w->objectName() != u"Text69";
        if ((command || numberField) && a && a->text(QAccessible::Description).isEmpty())
            undescribed << w->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u' ')));
    QVERIFY2(undescribed.isEmpty(), qPrintable(undescribed.join(u' ')));
    auto* font = f.find<QLineEdit>(QStringLiteral("Text1"));
    QCOMPARE(font->accessibleName(), QStringLiteral("Font"));
    QCOMPARE(font->accessibleDescription(), QStringLiteral("a number from 0 to 255"));
}

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
