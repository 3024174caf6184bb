// SPDX-License-Identifier: MIT
// Every command button of the panels and of the left column, clicked on the real window:
// the bytes on the wire from the default fields and from fields that catch real mistakes,
// and the refusals that write nothing at all.
#include "BmpFixture.h"
#include "Hex.h"
#include "PanelFixture.h"
#include "app/InputBlocker.h"
#include "panels/BmpPanel.h"
#include "panels/FolderLists.h"
#include "panels/PacketPreview.h"
#include "protocol/CommandTable.h"
#include "protocol/Decoder.h"

#include <QApplication>
#include <QCheckBox>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <set>

using Edits = QList<QPair<QString, QString>>;

class TestPanels : public QObject
{
    Q_OBJECT
private slots:
    void buttons_data();
    void buttons();
    void refusals_data();
    void refusals();
    void checkBoxes();
    void slider();
    void textOutsideCodePageIsRefused();
    void longGraphicTextIsRefused_data();
    void longGraphicTextIsRefused();
    void emptyText();
    void everyCommandHasAControl();
};

void TestPanels::buttons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QByteArray>("bytes");

    const struct
    {
        const char* button;
        const char* hex;
    } defaults[] = {
        // left column
        {"Command3", "1b434c00"},
        // system panel
        {"Command10", "1b504d010100"},
        {"Command11", "1b504702"},
        {"Command13", "1b4f4d00"},
        {"Command36", "1b574d01"},
        // text and font panel
        {"Command1", "1b464f0401"},
        {"Command4", "1b4653010000"},
        {"Command5", "1b4f4601000400"},
        {"Command8", "1b4c4f0505"},
        {"Command9", "1b434d00"},
        {"Command12", "08"},
        {"Command24", "1b474c32003200"},
        {"Command6", "c0dcc6aeb8af205a414e545249580d0a"},
        {"Command7", "1b5052"
                     "c0dcc6aeb8af205a414e545249580d0a"
                     "00"},
        {"Command46", "1b4452"
                      "c0dcc6aeb8af205a414e545249580d0a"
                      "00"},
        // graphics panel
        {"Command14", "1b534301"},
        {"Command15", "1b44530100"},
        {"Command16", "1b4c5300"},
        {"Command23", "1b474c50005000"},
        {"Command27", "1b505332003c00"},
        {"Command35", "1b504196006400"},
        {"Command17", "1b4c491e000a002c01c800"},
        {"Command18", "1b4c5432002800"},
        {"Command19", "1b434996006400"
                      "5000"},
        {"Command20", "1b434696006400"
                      "5000"},
        {"Command21", "1b454c64005000"
                      "46001e00"},
        {"Command22", "1b454664005000"
                      "46001e00"},
        {"Command25", "1b42585a0028002201b400"},
        {"Command26", "1b42465a0028002201b40000"},
        {"Command34", "1b4152c80032001e000a00c800"},
        // image memory panel
        {"Command28", "1b50550a000500c8005a0001"},
        {"Command29", "1b504f320078000100"},
        {"Command30", "1b5050320078000100"},
        {"Command31", "1b485501000000140078"
                      "0001"},
        {"Command32", "1b484f0500780001"},
        {"Command33", "1b48500500780001"},
        // BMP panel
        {"Command39", "1b42503200320000"
                      "02"},
    };
    for (const auto& d : defaults)
        QTest::newRow(d.button) << d.button << Edits{} << hex(d.hex);

    QTest::newRow("X spacing -1") << "Command5" << Edits{{"Text4", "-1"}} << hex("1b4f46ffff0400");
    QTest::newRow("X spacing -128")
        << "Command5" << Edits{{"Text4", "-128"}} << hex("1b4f4680ff0400");
    QTest::newRow("X spacing 127, Y 300")
        << "Command5" << Edits{{"Text4", "127"}, {"Text5", "300"}} << hex("1b4f467f002c01");
    QTest::newRow("coordinate 256") << "Command17" << Edits{{"Text20", "256"}}
                                    << hex("1b4c490001"
                                           "0a002c01c800");
    QTest::newRow("coordinate 32767")
        << "Command27" << Edits{{"Text38", "32767"}} << hex("1b50533200ff7f");
    QTest::newRow("BOX ignores LOGIC")
        << "Command25" << Edits{{"Text45", "3"}} << hex("1b42585a0028002201b400");
    QTest::newRow("BOX FILL sends LOGIC")
        << "Command26" << Edits{{"Text45", "3"}} << hex("1b42465a0028002201b40003");
    QTest::newRow("LINE TO has its own fields")
        << "Command18" << Edits{{"Text20", "1"}, {"Text21", "2"}, {"Text22", "3"}, {"Text23", "4"}}
        << hex("1b4c5432002800");
    QTest::newRow("CIRCLE FILL shares CIRCLE's fields") << "Command20" << Edits{{"Text28", "300"}}
                                                        << hex("1b434696006400"
                                                               "2c01");
    QTest::newRow("line style sent as typed")
        << "Command16" << Edits{{"Text19", "3"}} << hex("1b4c5303");
    QTest::newRow("fast X 40 sent unchanged")
        << "Command32" << Edits{{"Text58", "40"}} << hex("1b484f2800780001");
    QTest::newRow("logic 4 sent unchanged")
        << "Command30" << Edits{{"Text52", "4"}} << hex("1b5050320078000104");
    QTest::newRow("Y 300") << "Command28" << Edits{{"Text44", "300"}}
                           << hex("1b50550a002c01c8005a0001");
    QTest::newRow("show image 300 200 3 1")
        << "Command39"
        << Edits{{"Text72", "300"}, {"Text73", "200"}, {"Text74", "3"}, {"Text76", "1"}}
        << hex("1b42502c01c8000301");
    QTest::newRow("page 2.5 rounds to even")
        << "Command3" << Edits{{"Text3", "2.5"}} << hex("1b434c02");
    QTest::newRow("Hangul syllable is two bytes")
        << "Command6" << Edits{{"Text6", "가"}} << hex("b0a1");
    QTest::newRow("two lines") << "Command7" << Edits{{"Text6", "A\nB"}}
                               << hex("1b5052"
                                      "410d0a42"
                                      "00");
}

void TestPanels::buttons()
{
    QFETCH(QString, button);
    QFETCH(Edits, edits);
    QFETCH(QByteArray, bytes);
    PanelFixture f;
    for (const auto& [name, text] : edits)
        f.setText(name, text);
    QCOMPARE(f.click(button).toHex(' '), bytes.toHex(' '));
}

// One field of each kind: whatever it holds that cannot be sent, nothing at all is written
// and the status bar names the field.
void TestPanels::refusals_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    const struct
    {
        const char* kind;
        const char* button;
        const char* field;
    } fields[] = {
        {"8-bit", "Command10", "Text12"},
        {"16-bit", "Command17", "Text22"},
        {"signed", "Command5", "Text4"},
    };
    const struct
    {
        const char* what;
        const char* text;
    } texts[] = {{"empty", ""}, {"letters", "abc"}, {"negative", "-129"}, {"too big", "40000"}};
    for (const auto& f : fields) {
        for (const auto& t : texts) {
            QTest::addRow("%s %s", f.kind, t.what) << f.button << f.field << t.text;
        }
    }
    QTest::newRow("last field of BOX FILL") << "Command26"
                                            << "Text45"
                                            << "256";
}

void TestPanels::refusals()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, text);
    PanelFixture f;
    f.setText(field, text);
    QCOMPARE(f.click(button), QByteArray());
    QVERIFY(f.fake->writes.isEmpty());
    QVERIFY(f.find<QLineEdit>(field)->property("velixRefused").toBool());
    const QString heading = f.find<QLineEdit>(field)->accessibleName();
    QVERIFY(!heading.isEmpty());
    QVERIFY2(f.window.statusBarWidget()->message().contains(heading),
             qPrintable(f.window.statusBarWidget()->message()));
}

void TestPanels::checkBoxes()
{
    PanelFixture f;
    f.find<QCheckBox>("Check3")->setChecked(true);
    f.find<QCheckBox>("Check4")->setChecked(true);
    QCOMPARE(f.click("Command4"), hex("1b4653010101"));

    // The cursor box and the backlight box send the state each click has just set.
    QCOMPARE(f.click("Check5"), hex("1b435301"));
    QCOMPARE(f.click("Check5"), hex("1b435300"));
    QCOMPARE(f.click("Check1"), hex("1b424c01"));
    QCOMPARE(f.click("Check1"), hex("1b424c00"));
    // The backlight follows the keyboard too.
    f.fake->writes.clear();
    auto* check1 = f.find<QCheckBox>("Check1");
    check1->setFocus();
    QTest::keyClick(check1, Qt::Key_Space);
    QCOMPARE(f.fake->written(), hex("1b424c01"));
}

void TestPanels::slider()
{
    PanelFixture f;
    auto* slider = f.find<QSlider>("Slider1");
    QCOMPARE(slider->value(), 300);
    QVERIFY(f.fake->writes.isEmpty()); // nothing at start

    // At either end a click by the edge cannot move it further: the end's level goes out.
    slider->setValue(200);
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(1, slider->height() / 2));
    QCOMPARE(f.fake->written(), hex("1b5645c800"));
    f.fake->writes.clear();
    slider->setValue(500);
    QTest::mouseClick(slider, Qt::LeftButton, {},
                      QPoint(slider->width() - 2, slider->height() / 2));
    QCOMPARE(f.fake->written(), hex("1b5645f401"));

    // A click anywhere, with any button, sends once the position the slider then shows: the
    // left button pages towards the pointer, the middle one jumps the thumb there.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton}) {
        f.fake->writes.clear();
        slider->setValue(300);
        QTest::mouseClick(slider, button, {},
                          QPoint(slider->width() * 3 / 4, slider->height() / 2));
        const int v = slider->value();
        const QByteArray level = QByteArray(1, char(v % 256)) + char(v / 256);
        QCOMPARE(f.fake->writes, QList<QByteArray>{hex("1b5645") + level});
        if (button == Qt::MiddleButton)
            QVERIFY(v > 400);
    }

    // Keys move it without sending; the wheel does not move it.
    f.fake->writes.clear();
    slider->setValue(300);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Left);
    QTest::keyClick(slider, Qt::Key_PageUp);
    QVERIFY(slider->value() != 300);
    slider->setValue(300);
    const QPointF at(slider->width() / 2, slider->height() / 2);
    QWheelEvent wheel(at, slider->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &wheel);
    QCOMPARE(slider->value(), 300);
    QVERIFY(f.fake->writes.isEmpty());
}

void TestPanels::textOutsideCodePageIsRefused()
{
    PanelFixture f;
    for (const char* button : {"Command6", "Command7", "Command46"}) {
        f.setText("Text6", QStringLiteral("가😀"));
        QCOMPARE(f.click(button), QByteArray());
        QVERIFY(f.fake->writes.isEmpty());
        QVERIFY(f.window.statusBarWidget()->message().contains(QStringLiteral("😀")));
    }
    QCOMPARE(f.fake->clearOutputCount, 0);
}

// Each row: the button and how long a text (in bytes of code page 949) it sends, or 0 when it
// refuses it. The module keeps at most 4096 bytes of a "P" "R" / "D" "R" text and drops a
// longer one whole; the text layer has no such bound.
void TestPanels::longGraphicTextIsRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("sent");
    const QString longest = QString(2047, u'가') + QStringLiteral("ab");
    const QString tooLong = longest + u'c';
    QTest::newRow("PR, 4096 bytes") << "Command7" << longest << 4096;
    QTest::newRow("PR, 4097 bytes") << "Command7" << tooLong << 0;
    QTest::newRow("DR, 4097 bytes") << "Command46" << tooLong << 0;
    QTest::newRow("text layer, 4097 bytes") << "Command6" << tooLong << 4097;
}

void TestPanels::longGraphicTextIsRefused()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(int, sent);
    PanelFixture f;
    f.setText("Text6", text);
    const QByteArray written = f.click(button);
    if (sent == 0) {
        QCOMPARE(written, QByteArray());
        QVERIFY2(f.window.statusBarWidget()->message().contains(QStringLiteral("4097")),
                 qPrintable(f.window.statusBarWidget()->message()));
        return;
    }
    const qsizetype frame = button == u"Command6" ? 0 : 4; // ESC, two letters, the closing 0
    QCOMPARE(written.size(), sent + frame);
}

// An empty text: the text layer gets nothing; the graphic layer commands still send their
// head and the closing 0, each in a write of its own after the transmit buffer is cleared.
void TestPanels::emptyText()
{
    PanelFixture f;
    f.setText("Text6", QString());
    QCOMPARE(f.click("Command6"), QByteArray());
    QCOMPARE(f.click("Command7"), hex("1b505200"));
    QCOMPARE(f.fake->writes, (QList<QByteArray>{hex("1b5052"), hex("00")}));
    QCOMPARE(f.fake->clearOutputCount, 1);
    f.setText("Text6", QStringLiteral("A"));
    QCOMPARE(f.click("Command46"), hex("1b445241"
                                       "00"));
    QCOMPARE(f.fake->writes, (QList<QByteArray>{hex("1b4452"), hex("41"), hex("00")}));
    QCOMPARE(f.fake->clearOutputCount, 2);
}

namespace {

// The commands in bytes a control wrote, as the module reads them.
std::set<velix::protocol::CommandId> commandsIn(const QByteArray& bytes)
{
    std::set<velix::protocol::CommandId> ids;
    velix::protocol::Decoder decoder;
    for (const auto& item : decoder.feed(bytes, 0)) {
        if (item.kind == velix::protocol::ItemKind::Command)
            ids.insert(item.command->id);
    }
    return ids;
}

} // namespace

// Every control that shows what it sends is pressed once, against a module that answers its
// queries: each command of the table goes out from some control, unless its row says only a
// script sends it, and then no control does. The demonstrations draw at random and are left
// out; every command they use has a control of its own.
void TestPanels::everyCommandHasAControl()
{
    using velix::protocol::commandTable;
    PanelFixture f;
    f.fake->onWrite = [&f](const QByteArray& bytes) {
        for (const auto id : commandsIn(bytes)) {
            if (const int answer = velix::protocol::command(id).replyBytes())
                f.fake->feed(QByteArray(answer, '\0'));
        }
    };
    QTemporaryDir folder; // the picture the direct load sends
    QVERIFY(writeFile(folder.filePath(QStringLiteral("moon.bmp")), bmp(16, 8)));
    auto* bmpPanel = f.window.bmpPanel();
    bmpPanel->setFileChooser([&folder] { return folder.filePath(QStringLiteral("moon.bmp")); });
    QTemporaryDir empty; // no pictures: the download only says so
    bmpPanel->folderLists().setFolder(empty.path());

    std::set<velix::protocol::CommandId> sent;
    int pressed = 0;
    for (QWidget* control : f.window.findChildren<QWidget*>()) {
        if (!velix::panels::hasPreview(control) || velix::app::InputBlocker::isSendFree(control) ||
            !control->isEnabled())
            continue;
        f.showTabOf(control);
        f.fake->writes.clear();
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        QTRY_VERIFY(!f.link.isBusy());
        ++pressed;
        sent.merge(commandsIn(f.fake->written()));
    }
    QVERIFY(pressed > 40);

    for (const auto& row : commandTable()) {
        const QByteArray letters(row.letters.data(), 2);
        if (row.scriptOnly)
            QVERIFY2(!sent.count(row.id),
                     letters + " is marked for scripts but a control sends it");
        else
            QVERIFY2(sent.count(row.id), letters + " is sent by no control");
    }
}

QTEST_MAIN(TestPanels)
#include "test_panels.moc"
