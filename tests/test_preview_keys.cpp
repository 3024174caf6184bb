// SPDX-License-Identifier: MIT
// The preview of what a control sends, shown on hover and on keyboard focus without touching
// the fields, the wire or what the user was told; Enter in a field pressing its button; Ctrl+1 to
// Ctrl+5 and the reading order of Tab.
#include "Hex.h"
#include "PanelFixture.h"

#include <QApplication>
#include <QStatusBar>

using Edits = QList<QPair<QString, QString>>;

namespace {

// The window in front with the control's tab shown, so that keys and focus reach it.
void bringUp(PanelFixture& f, QWidget* control)
{
    // The tab holding the control is shown before the window is activated, and the wait lets the
    // window become active, so that key clicks and setFocus calls in the tests reach a visible,
    // focused window.
    f.showTabOf(control);
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
}

// Moves the mouse onto the label named Label11, so the pointer leaves any control whose preview it
// showed. Between two hovers this makes the second one a fresh entry.
void moveAway(PanelFixture& f)
{
    auto* label = f.find<QWidget>(QStringLiteral("Label11"));
    QTest::mouseMove(label, label->rect().center());
}

void hover(QWidget* control)
{
    QTest::mouseMove(control, control->rect().center());
}

// Reads the status bar's preview slot, which is kept apart from the message that toldText reads;
// refusalOutlivesPreviews depends on the two being separate.
QString previewText(const PanelFixture& f)
{
    return f.window.statusBarWidget()->preview();
}

QString toldText(const PanelFixture& f)
{
    return f.window.statusBarWidget()->message();
}

// Collects the objectName of each QLineEdit with the dynamic property velixRefused set to true, in
// findChildren order. An empty list means no field is marked as refused.
QStringList refusedFields(const PanelFixture& f)
{
    QStringList names;
    for (const QLineEdit* field : f.window.findChildren<QLineEdit*>()) {
        if (field->property("velixRefused").toBool())
            names << field->objectName();
    }
    return names;
}

} // namespace

// Each _data slot fills a table of rows for the test slot of the same name, which reads the
// columns with QFETCH and runs once per row.
class TestPreviewKeys : public QObject
{
    Q_OBJECT
private slots:
    void preview_data();
    void preview();
    void previewOnKeyboardFocus();
    void refusalOutlivesPreviews_data();
    void refusalOutlivesPreviews();
    void enterPressesButton_data();
    void enterPressesButton();
    void ctrlNumberChoosesTab();
    void tabFollowsReadingOrder_data();
    void tabFollowsReadingOrder();
};

// Columns: the objectName of the hovered control, field edits (name and new text) made before the
// second hover, and the exact preview expected in the status bar and tooltip.
void TestPreviewKeys::preview_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("text");

    // The command as the traffic monitor names it, then its bytes.
    const QString text6 = QStringLiteral("C0 DC C6 AE B8 AF 20 5A 41 4E 54 52 49 58 0D 0A");
    // quoted6 is the preview's quoted form of the same text, with the line end written as \r\n,
    // followed by the separator. The two text rows join it to text6, and the graphic-layer row
    // wraps text6 in further bytes.
    const QString quoted6 = QStringLiteral("\"잔트릭 ZANTRIX\\r\\n\" · ");
    QTest::newRow("packet from the fields")
        << "Command17" << Edits{} << "LI 선 (30,10)-(300,200) · 1B 4C 49 1E 00 0A 00 2C 01 C8 00";
    QTest::newRow("field out of range")
        << "Command17" << Edits{{"Text22", "40000"}}
        << "'LINE X2' 칸의 값이 범위를 벗어났습니다. 0부터 32767까지의 수를 넣으십시오.";
    QTest::newRow("field with a check box, not a number")
        << "Command4" << Edits{{"Text10", "굵게"}}
        << "'굵게' 칸의 값이 수가 아닙니다. 0부터 255까지의 수를 넣으십시오.";
    QTest::newRow("text on the text layer") << "Command6" << Edits{} << "텍스트 " + quoted6 + text6;
    QTest::newRow("text onto the graphic layer")
        << "Command7" << Edits{} << "PR 텍스트 겹쳐 표시 " + quoted6 + "1B 50 52 " + text6 + " 00";
    // With 60 'A's, the preview shows 48 bytes, the 3 of 1B 44 52 plus 45 of the text, then an
    // ellipsis and the total of 64. That total is 3 + 60 + 1 more byte after the text.
    QTest::newRow("long text shows its start and length")
        << "Command46" << Edits{{"Text6", QString(60, u'A')}}
        << "DR 텍스트 직접 표시 \"" + QString(60, u'A') + "\" · 1B 44 52" +
               QStringLiteral(" 41").repeated(45) + " … (모두 64바이트)";
    // The first character is in code page 949 and the second is not; the message names the
    // character that cannot be sent, not the whole text.
    QTest::newRow("text outside the code page")
        << "Command46" << Edits{{"Text6", "가😀"}}
        << "'😀' 글자는 모듈의 코드 페이지 949에 없어 보낼 수 없습니다.";
    QTest::newRow("no text for the text layer")
        << "Command6" << Edits{{"Text6", ""}} << "보낼 텍스트가 없어 아무것도 보내지 않습니다.";
    QTest::newRow("check box sends the state a click sets")
        << "Check5" << Edits{} << "CS 커서 표시 켬 · 1B 43 53 01";
    // For the baud option, the preview also says what happens after the bytes are sent, as the BMP
    // and demonstration rows do.
    QTest::newRow("baud option") << "optBaud" << Edits{}
                                 << "RS 통신 속도 번호 0 · 1B 52 53 00, 그 뒤 포트를 2400 bps로 "
                                    "바꿉니다";
    QTest::newRow("direct load")
        << "Command37" << Edits{{"Text70", "300"}}
        << "BD BMP 직접 로드 (300,0) 레이어 2 · 1B 42 44 2C 01 00 00 02, 그 뒤 고른 BMP 파일의 "
           "내용";
    QTest::newRow("download")
        << "Command38" << Edits{}
        << "다운로드 요청 · 폴더의 BMP 파일을 변환한 뒤 다운로드: 1B 56 45 77 74 76 67 6C 75 6D …";
    QTest::newRow("demonstration")
        << "Command42" << Edits{}
        << "CL 화면 지우기 페이지 0 · 1B 43 4C 00, 그 뒤 임의의 선 201개 "
           "(다시 누르거나 Esc: 멈춤)";
}

// Hovered once with the fields as they were, then again after the edits: the preview reads
// the fields afresh, leaves them unmarked, keeps the focus where it was and writes nothing.
void TestPreviewKeys::preview()
{
    QFETCH(QString, control);
    QFETCH(Edits, edits);
    QFETCH(QString, text);

    PanelFixture f;
    auto* target = f.find<QWidget>(control);
    QVERIFY(target);
    bringUp(f, target);
    // Focus is recorded before any hover, so the check below proves that hovering never moves it.
    QWidget* focusBefore = QApplication::focusWidget();
    // A first hover with the fields unchanged, then leaving; the second hover after the edits must
    // then compute its text from the new field values.
    hover(target);
    moveAway(f);
    for (const auto& [name, value] : edits)
        f.setText(name, value);
    // Clears anything written during setup, so the final check counts only what the hovers might
    // have sent.
    f.fake->writes.clear();

    hover(target);
    // Polled, because the preview follows enter events that may not yet have been handled when
    // mouseMove returns.
    QTRY_COMPARE(previewText(f), text);
    QCOMPARE(target->toolTip(), text);
    // Even the rows with an out-of-range or non-numeric field mark no field: only a press refuses.
    QCOMPARE(refusedFields(f), QStringList());
    QCOMPARE(QApplication::focusWidget(), focusBefore);
    QVERIFY(f.fake->writes.isEmpty());
}

// Keyboard focus gives the preview at once, with no polling, and its text matches the hover
// preview for the same button.
void TestPreviewKeys::previewOnKeyboardFocus()
{
    PanelFixture f;
    auto* line = f.find<QWidget>(QStringLiteral("Command17"));
    bringUp(f, line);
    line->setFocus(Qt::TabFocusReason);
    QCOMPARE(previewText(f),
             QStringLiteral("LI 선 (30,10)-(300,200) · 1B 4C 49 1E 00 0A 00 2C 01 C8 00"));
    QCOMPARE(line->toolTip(), previewText(f));

    // With the focus gone and the mouse elsewhere, the preview leaves the status bar.
    f.find<QWidget>(QStringLiteral("Text20"))->setFocus(Qt::TabFocusReason);
    QCOMPARE(previewText(f), QString());
    QVERIFY(f.fake->writes.isEmpty());
}

// A refusal stays while the user looks over other controls, by mouse or by keyboard; the
// previews go to their own slot. The next press that sends clears it.
void TestPreviewKeys::refusalOutlivesPreviews_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("mouse enters and leaves another button") << false;
    QTest::newRow("focus comes to another button and goes") << true;
}

void TestPreviewKeys::refusalOutlivesPreviews()
{
    QFETCH(bool, byKeyboard);
    PanelFixture f;
    auto* line = f.find<QWidget>(QStringLiteral("Command17"));
    auto* lineTo = f.find<QWidget>(QStringLiteral("Command18"));
    bringUp(f, line);
    f.setText(QStringLiteral("Text22"), QStringLiteral("40000"));
    // With X2 at 40000, the press sends nothing and returns empty bytes. The told message is the
    // preview's refusal text plus one more closing sentence.
    QCOMPARE(f.click(QStringLiteral("Command17")), QByteArray());
    const QString refusal = toldText(f);
    QCOMPARE(refusal, QStringLiteral("'LINE X2' 칸의 값이 범위를 벗어났습니다. 0부터 32767까지의 "
                                     "수를 넣으십시오. 보내지 않았습니다."));

    if (byKeyboard)
        lineTo->setFocus(Qt::TabFocusReason);
    else
        hover(lineTo);
    // LT is the start of Command18's preview; told text is checked after each change to show that
    // previews never overwrite it.
    QTRY_VERIFY(previewText(f).startsWith(QStringLiteral("LT ")));
    QCOMPARE(toldText(f), refusal);
    if (byKeyboard)
        f.find<QWidget>(QStringLiteral("Text20"))->setFocus(Qt::TabFocusReason);
    else
        moveAway(f);
    QTRY_COMPARE(previewText(f), QString());
    QCOMPARE(toldText(f), refusal);

    // A press that sends is the user's next action: the stale refusal goes.
    QCOMPARE(f.click(QStringLiteral("Command18")), hex("1b4c5432002800"));
    QCOMPARE(toldText(f), QString());
}

// Columns: the field that has focus when Enter is pressed, edits made first, and the bytes
// expected on the wire; empty bytes mean the press is refused.
void TestPreviewKeys::enterPressesButton_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("LINE") << "Text20" << Edits{} << hex("1b4c491e000a002c01c800");
    // A field used by two buttons presses the first of them, as the row name says.
    QTest::newRow("shared by CIRCLE and CIRCLE FILL: the outline") << "Text28" << Edits{}
                                                                   << hex("1b434996006400"
                                                                          "5000");
    QTest::newRow("shared by POP and PASTE: POP") << "Text52" << Edits{}
                                                  << hex("1b504f32007800"
                                                         "0100");
    QTest::newRow("BOX FILL's own field") << "Text45" << Edits{} << hex("1b42465a0028002201b40000");
    QTest::newRow("left column") << "Text3" << Edits{} << hex("1b434c00");
    QTest::newRow("field beside check boxes") << "Text10" << Edits{} << hex("1b4653010000");
    // Enter in a valid field still refuses when another field of the same button is out of range.
    QTest::newRow("another field of the button refused")
        << "Text20" << Edits{{"Text22", "40000"}} << QByteArray();
}

void TestPreviewKeys::enterPressesButton()
{
    QFETCH(QString, field);
    QFETCH(Edits, edits);
    QFETCH(QByteArray, bytes);

    PanelFixture f;
    auto* edit = f.find<QLineEdit>(field);
    bringUp(f, edit);
    for (const auto& [name, value] : edits)
        f.setText(name, value);
    // Focus is set after the edits, so Enter acts on the values already in place.
    edit->setFocus(Qt::TabFocusReason);
    f.fake->writes.clear();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(f.fake->written(), bytes);
    // Fields are marked as refused exactly when nothing was sent.
    QCOMPARE(refusedFields(f).isEmpty(), !bytes.isEmpty());
}

void TestPreviewKeys::ctrlNumberChoosesTab()
{
    PanelFixture f;
    bringUp(f, f.find<QWidget>(QStringLiteral("Command3")));
    const char* const panels[] = {"fraFont", "fraSystem", "fraGraphic", "fraData", "fraBMP"};
    // The tabs are visited out of order, so each press moves to a different tab. Qt::Key_0 + 3 is
    // Qt::Key_3, because Qt's digit keys are consecutive, and Ctrl+3 must select index 2 and show
    // its panel.
    for (int tab : {3, 5, 1, 4, 2}) {
        QTest::keyClick(&f.window, Qt::Key(Qt::Key_0 + tab), Qt::ControlModifier);
        QCOMPARE(f.window.tabMain()->currentIndex(), tab - 1);
        QVERIFY(f.find<QWidget>(QString::fromLatin1(panels[tab - 1]))->isVisible());
    }
}

// Each row gives a starting control and the objectNames that Tab must reach, one per press.
void TestPreviewKeys::tabFollowsReadingOrder_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("next");

    QTest::newRow("a button, then its fields, line by line")
        << "Command17" << QStringList{"Text20", "Text21", "Text22",    "Text23",    "Command18",
                                      "Text24", "Text25", "Command19", "Command20", "Text26"};
    QTest::newRow("the frames at the left, then the column at the right")
        << "Command26" << QStringList{"Text45", "Command16", "Text19", "Command14"};
    QTest::newRow("POP, the shared fields, PASTE")
        << "Command29" << QStringList{"Text49", "Text50", "Text51", "Text52", "Command30"};
    QTest::newRow("text buttons, their text, then on down")
        << "Command6" << QStringList{"Command7", "Command46", "Text6", "Check5", "Command8"};
    // From the left column, Tab goes to the tab strip and then into the first control of the panel
    // that is shown.
    QTest::newRow("left column, tab strip, the panel shown")
        << "Check1" << QStringList{"Command2", "tabMain", "Command1"};
    QTest::newRow("lists of the download frame, side by side")
        << "Drive1" << QStringList{"Dir1", "File1", "Command38", "Command39"};
}

void TestPreviewKeys::tabFollowsReadingOrder()
{
    QFETCH(QString, start);
    QFETCH(QStringList, next);

    PanelFixture f;
    auto* first = f.find<QWidget>(start);
    bringUp(f, first);
    first->setFocus(Qt::TabFocusReason);
    QStringList walked;
    for (qsizetype i = 0; i < next.size(); ++i) {
        // The key goes to whatever has focus now, since each press moves the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, next);
    // Tabbing across buttons shows their previews but must send nothing.
    QVERIFY(f.fake->writes.isEmpty());
}

// QTEST_MAIN makes a QApplication, which the widgets and input events need.
QTEST_MAIN(TestPreviewKeys)
#include "test_preview_keys.moc"
