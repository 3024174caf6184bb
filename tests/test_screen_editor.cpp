// SPDX-License-Identifier: MIT
// The screen editor in the panel: dots written by a click or a drag, the mark of a line that
// does not read (and nothing sent), the send with its progress and its stop, files saved and
// opened with a question before a change is lost, the PNG export against velix render, a
// script named on the command line, and a language switch that keeps an unsaved script.
#include "BmpFixture.h"
#include "Hex.h"
#include "PanelFixture.h"
#include "VelixRun.h"
#include "app/ScreenEditor.h"
#include "app/ScriptRunner.h"
#include "app/WindowHost.h"
#include "applogic/ScriptPreview.h"
#include "applogic/Settings.h"
#include "base/Language.h"
#include "panels/CommandHints.h"
#include "panels/ScreenView.h"
#include "panels/ScriptEdit.h"
#include "protocol/CommandReference.h"
#include "protocol/CommandTable.h"
#include "protocol/Script.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QMouseEvent>
#include <QRegularExpression>

#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>

using velix::app::ScreenEditor;
using velix::panels::ScreenView;

Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

// The middle of a dot's square on the view.
QPoint pixelOf(QPoint dot)
{
    return dot * ScreenView::kScale + QPoint(ScreenView::kScale / 2, ScreenView::kScale / 2);
}

// A mouse event on the view at a dot, delivered straight to it: moves the test does not
// depend on where the pointer was before.
void mouseAt(ScreenView* view, QEvent::Type type, QPoint dot, Qt::MouseButton button,
             Qt::MouseButtons held)
{
    const QPointF at = pixelOf(dot);
    QMouseEvent event(type, at, view->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

// Waits until the worker has drawn what the editor holds now.
void waitForDrawing(ScreenEditor& editor)
{
    QTRY_VERIFY(editor.isDrawn());
}

} // namespace

class TestScreenEditor : public QObject
{
    Q_OBJECT
private slots:
    void dotsWrittenAtCursor_data();
    void dotsWrittenAtCursor();
    void errorMarkedAndNothingSent();
    void sendShowsProgressAndStops();
    void changeNotLostWithoutQuestion_data();
    void changeNotLostWithoutQuestion();
    void saveOpenAndExport();
    void commandLineFileAndLanguageSwitch();
    void hintsAgreeWithTheScript();
    void completionWritesTheCommand();
};

void TestScreenEditor::dotsWrittenAtCursor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("result");
    QTest::newRow("drag after a command")
        << "LI" << 2 << QPoint(10, 20) << QPoint(30, 40) << "LI 10 20 30 40";
    QTest::newRow("click after a blank") << "PS " << 3 << QPoint(5, 7) << QPoint(5, 7) << "PS 5 7";
    QTest::newRow("click before a word")
        << "CI 50" << 3 << QPoint(160, 120) << QPoint(160, 120) << "CI 160 120 50";
    QTest::newRow("corners of the screen")
        << "BX " << 3 << QPoint(0, 0) << QPoint(319, 239) << "BX 0 0 319 239";
}

// A click writes the dot's X Y at the text cursor, a drag both ends; the mouse over the
// screen names the dot under it.
void TestScreenEditor::dotsWrittenAtCursor()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, result);
    PanelFixture f;
    ScreenEditor& editor = *f.window.screenEditor();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.edit()->setPlainText(text);
    QTextCursor place = editor.edit()->textCursor();
    place.setPosition(cursor);
    editor.edit()->setTextCursor(place);

    ScreenView* view = editor.view();
    QSignalSpy hovered(view, &ScreenView::hovered);
    mouseAt(view, QEvent::MouseMove, to, Qt::NoButton, Qt::NoButton);
    QCOMPARE(hovered.size(), 1);
    QCOMPARE(hovered.first().first().value<std::optional<QPoint>>(), std::optional(to));
    mouseAt(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    mouseAt(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    mouseAt(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(editor.edit()->toPlainText(), result);
    QVERIFY(f.fake->writes.isEmpty());
}

// The first line that does not read is marked with velix's words, the screen shows the lines
// before it, and Send sends nothing; once mended the mark goes.
void TestScreenEditor::errorMarkedAndNothingSent()
{
    PanelFixture f;
    ScreenEditor& editor = *f.window.screenEditor();
    editor.edit()->setPlainText(QStringLiteral("BX 0 0 50 50\nLI 0 0 9\nCF 100 100 30\n"));
    waitForDrawing(editor);
    QCOMPARE(editor.edit()->errorLine(), 2);
    const QString words = editor.edit()->marginTip(2);
    QVERIFY2(words.startsWith(QStringLiteral("제목 없음:2: ")), qPrintable(words));
    QCOMPARE(editor.message(), words);
    QCOMPARE(editor.edit()->marginTip(1), QString());
    const auto upTo =
        velix::applogic::drawPreview({QStringLiteral("BX 0 0 50 50\n"), QString(), QString(), 0});
    QCOMPARE(editor.view()->screen(), upTo.screen);

    f.fake->writes.clear();
    QTest::mouseClick(f.find<QPushButton>(QStringLiteral("cmdEditorSend")), Qt::LeftButton);
    QVERIFY(f.fake->writes.isEmpty());
    QCOMPARE(editor.message(), words);
    QCOMPARE(f.window.statusBarWidget()->message(), words);

    QTextCursor end = editor.edit()->textCursor();
    end.setPosition(editor.edit()->document()->findBlockByNumber(1).position() + 8);
    end.insertText(QStringLiteral(" 9"));
    waitForDrawing(editor);
    QCOMPARE(editor.edit()->errorLine(), 0);
    QCOMPARE(editor.edit()->marginTip(2), QString());
    QVERIFY(editor.view()->screen() != upTo.screen);
}

// Send runs the text on the port through the panel's runner: the line under way is shown
// with the progress, and the stop ends it.
void TestScreenEditor::sendShowsProgressAndStops()
{
    PanelFixture f;
    ScreenEditor& editor = *f.window.screenEditor();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.edit()->setPlainText(QStringLiteral("BL 1\nwait 60000\nBL 0\n"));
    f.fake->writes.clear();
    QSignalSpy finished(f.window.scriptRunner(), &velix::app::ScriptRunner::finished);
    QTest::mouseClick(f.find<QPushButton>(QStringLiteral("cmdEditorSend")), Qt::LeftButton);
    auto* progress = f.find<QProgressBar>(QStringLiteral("gagEditorSend"));
    QTRY_COMPARE(progress->value(), 1);
    QCOMPARE(progress->maximum(), 3);
    QVERIFY(progress->isVisible());
    QCOMPARE(f.fake->written(), hex("1b424c01"));
    auto* stop = f.find<QPushButton>(QStringLiteral("cmdEditorStop"));
    QVERIFY(stop->isVisible());
    QTest::mouseClick(stop, Qt::LeftButton);
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(!progress->isVisible());
    QCOMPARE(f.fake->written(), hex("1b424c01"));
    QVERIFY(f.find<QPushButton>(QStringLiteral("cmdEditorSend"))->isVisible());
}

void TestScreenEditor::changeNotLostWithoutQuestion_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<QByteArray>("firstFile");
    QTest::newRow("save") << QMessageBox::Save << true << QByteArray("CL 0\n\nPS 1 1");
    QTest::newRow("drop") << QMessageBox::Discard << true << QByteArray("CL 0\n");
    QTest::newRow("stay") << QMessageBox::Cancel << false << QByteArray("CL 0\n");
}

// A changed script is never left without a question, whether another file is opened or the
// panel closes: Save writes it first, Discard drops it, Cancel keeps everything as it was.
void TestScreenEditor::changeNotLostWithoutQuestion()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, goesOn);
    QFETCH(QByteArray, firstFile);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.velix"));
    const QString second = dir.filePath(QStringLiteral("second.velix"));
    QVERIFY(writeFile(first, "CL 0\n"));
    QVERIFY(writeFile(second, "BX 1 1 9 9\n"));
    PanelFixture f;
    ScreenEditor& editor = *f.window.screenEditor();
    int asked = 0;
    editor.setQuestion([&] {
        ++asked;
        return answer;
    });
    QVERIFY(editor.openFile(first));
    QCOMPARE(asked, 0);
    editor.edit()->appendPlainText(QStringLiteral("PS 1 1"));
    QVERIFY(editor.isModified());

    QCOMPARE(editor.openFile(second), goesOn);
    QCOMPARE(asked, 1);
    QCOMPARE(readFile(first), firstFile);
    QCOMPARE(editor.path(), goesOn ? second : first);
    QCOMPARE(editor.isModified(), !goesOn);

    // Closing the panel asks too while a change stands.
    editor.edit()->appendPlainText(QStringLiteral("PS 2 2"));
    asked = 0;
    f.window.close();
    QCOMPARE(asked, 1);
    QCOMPARE(f.window.isVisible(), !goesOn);
}

// Saved as UTF-8 under a .velix name, opened again to the same text; remembered in the
// settings; the PNG export is velix render's file, byte for byte.
void TestScreenEditor::saveOpenAndExport()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("pic.bmp")), bmp(40, 20)));
    velix::applogic::Settings settings(dir.filePath(QStringLiteral("settings.ini")));
    PanelFixture f;
    ScreenEditor& editor = *f.window.screenEditor();
    editor.remember(settings);
    const QString text = QStringLiteral(
        "# 인사\nCL 0\nGL 4 4\nPR \"안녕하세요\"\nload \"pic.bmp\" 100 100 2\nBX 90 90 150 130\n");
    editor.edit()->setPlainText(text);
    editor.setSaveChooser([&] { return dir.filePath(QStringLiteral("hello")); });
    QVERIFY(editor.save());
    const QString path = dir.filePath(QStringLiteral("hello.velix"));
    QCOMPARE(editor.path(), path);
    QCOMPARE(readFile(path), text.toUtf8());
    QVERIFY(!editor.isModified());
    QVERIFY(editor.windowTitle().contains(QStringLiteral("hello.velix")));
    QCOMPARE(settings.editorFile(), path);
    QCOMPARE(settings.editorFolder(), dir.path());

    // A new editor starts from the file remembered.
    PanelFixture g;
    ScreenEditor& next = *g.window.screenEditor();
    next.remember(settings);
    next.showEditor();
    QCOMPARE(next.path(), path);
    QCOMPARE(next.edit()->toPlainText(), text);
    QVERIFY(!next.isModified());

    next.setPngChooser([&] { return dir.filePath(QStringLiteral("editor.png")); });
    QVERIFY(next.exportPng());
    const Run render =
        runVelix({QStringLiteral("render"), QStringLiteral("hello.velix")}, dir.path());
    QVERIFY2(render.exitCode == 0, qPrintable(render.err));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("editor.png"))),
             readFile(dir.filePath(QStringLiteral("hello.png"))));

    // A script with an error exports nothing, as velix render would not.
    next.edit()->setPlainText(text + QStringLiteral("ZZ 1\n"));
    next.setPngChooser([&] { return dir.filePath(QStringLiteral("bad.png")); });
    QVERIFY(!next.exportPng());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("bad.png"))));
    QVERIFY(next.message().contains(QStringLiteral("hello.velix:7: ")));
}

// velix-panel FILE.velix opens the file in the editor, shown; a switch of language keeps its
// file, its text and the change not saved.
void TestScreenEditor::commandLineFileAndLanguageSwitch()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("named.velix"));
    QVERIFY(writeFile(path, "BX 10 10 20 20\n"));
    velix::applogic::Settings settings(dir.filePath(QStringLiteral("settings.ini")));
    auto* fake = new FakePortDevice;
    velix::link::SerialLink link(fake, velix::protocol::kStartBaudRate);
    velix::demos::RandomSequence random;
    velix::app::WindowHost host(link, random, settings);
    host.start({QStringLiteral("/dev/ttyFAKE0")});
    QVERIFY(host.openScript(path));
    ScreenEditor* editor = host.window()->screenEditor();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QCOMPARE(editor->path(), path);
    QCOMPARE(editor->edit()->toPlainText(), QStringLiteral("BX 10 10 20 20\n"));

    editor->edit()->appendPlainText(QStringLiteral("CI 50 50 10"));
    QSignalSpy rebuilt(&host, &velix::app::WindowHost::rebuilt);
    host.switchLanguage();
    QCOMPARE(rebuilt.count(), 1);
    editor = host.window()->screenEditor();
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->path(), path);
    QCOMPARE(editor->edit()->toPlainText(), QStringLiteral("BX 10 10 20 20\n\nCI 50 50 10"));
    QVERIFY(editor->isModified());
    QVERIFY(editor->windowTitle().startsWith(QStringLiteral("Screen editor")));
    host.switchLanguage();
}

// Each command's hint names its parameters with the values a script takes: the ends of every
// range read, one past either end does not; the rate command lists the rates a port can follow.
// In English no hint is left in Korean.
void TestScreenEditor::hintsAgreeWithTheScript()
{
    // The hints carry the command reference's words, which test_command_reference holds to
    // what a script accepts: every command, its title and each parameter with its values.
    const std::vector<velix::panels::CommandHint> hints = velix::panels::commandHints();
    int commands = 0;
    for (const velix::protocol::CommandReference& command : velix::protocol::commandReference()) {
        const auto hint = std::find_if(hints.begin(), hints.end(),
                                       [&](const auto& h) { return h.word == command.letters; });
        QVERIFY2(hint != hints.end(), qPrintable(command.letters));
        ++commands;
        QVERIFY2(hint->hint.contains(command.title), qPrintable(hint->hint));
        for (const velix::protocol::ParamReference& param : command.params)
            QVERIFY2(hint->hint.contains(param.name + u' ' + param.values), qPrintable(hint->hint));
    }
    QCOMPARE(commands, velix::protocol::kCommandCount);

    QVERIFY(velix::base::Language::install(QStringLiteral("en")).ok());
    static const QRegularExpression hangul(QStringLiteral("[\\x{AC00}-\\x{D7A3}]"));
    for (const auto& hint : velix::panels::commandHints())
        QVERIFY2(!hangul.match(hint.hint).hasMatch(), qPrintable(hint.hint));
    QVERIFY(velix::base::Language::install(QStringLiteral("ko")).ok());
}

// Typing the start of a line offers the commands that begin so, each with its parameters;
// choosing one writes its letters and a blank.
void TestScreenEditor::completionWritesTheCommand()
{
    PanelFixture f;
    ScreenEditor& editor = *f.window.screenEditor();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    velix::panels::ScriptEdit* edit = editor.edit();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("l"));
    QCompleter* completer = edit->completer();
    QTRY_VERIFY(completer->popup()->isVisible());
    QStringList offered;
    for (int row = 0; completer->setCurrentRow(row); ++row)
        offered << completer->currentCompletion();
    QCOMPARE(offered, (QStringList{"LO", "LS", "LI", "LT", "load"}));
    QTest::keyClicks(edit, QStringLiteral("i"));
    QCOMPARE(completer->completionCount(), 1);
    QVERIFY(completer->popup()->model()->index(0, 0).data().toString().contains(
        QStringLiteral("x1 0부터 32767까지, y1 0부터 32767까지, x2 0부터 32767까지, y2 0부터 "
                       "32767까지")));
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    QCOMPARE(edit->toPlainText(), QStringLiteral("LI "));
    QVERIFY(!completer->popup()->isVisible());
}

QTEST_MAIN(TestScreenEditor)
#include "test_screen_editor.moc"
