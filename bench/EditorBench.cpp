// SPDX-License-Identifier: MIT
#include "EditorBench.h"

#include "CliBench.h"
#include "app/MainWindow.h"
#include "app/ScreenEditor.h"
#include "demos/RandomSequence.h"
#include "link/QtSerialDevice.h"
#include "link/SerialLink.h"
#include "panels/ScriptEdit.h"
#include "protocol/BaudRates.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>

namespace velix::bench {

Row editorRedraw(int runs)
{
    const int samples = runs * 5; // a redraw takes milliseconds: more samples
    const QString measure =
        QStringLiteral("screen editor, 1,000-line script redrawn after a keystroke (median of %1)")
            .arg(samples);
    const QString goal = QStringLiteral("< 30 ms");
    // The link is never opened; it exists only because the window takes one.
    link::SerialLink link(new link::QtSerialDevice, protocol::kStartBaudRate);
    demos::RandomSequence random;
    app::MainWindow window(link, random, {});
    app::ScreenEditor& editor = *window.screenEditor();
    editor.show();
    // The script is plain ASCII, so reading it as Latin-1 keeps every character.
    editor.edit()->setPlainText(QString::fromLatin1(drawingScript(1000)));

    // loop ends with 0 when the editor's preview is drawn, and with 1 when the 5 s timeout fires
    // first.
    QEventLoop loop;
    QObject::connect(&editor.previews(), &applogic::PreviewQueue::drawn, &loop,
                     [&] { loop.quit(); });
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&] { loop.exit(1); });
    // True when the drawing came within 5 s. The timeout is stopped so it cannot end a later wait.
    const auto waitForDrawing = [&] {
        timeout.start(5000);
        const bool drawn = loop.exec() == 0;
        timeout.stop();
        return drawn;
    };
    if (!waitForDrawing())
        return failedRow(measure, goal, QStringLiteral("화면을 그리지 못했습니다"));
    // The drawing of the empty editor may come after the script's: both are over by now.
    QEventLoop settle;
    // Half a second lets any late drawing pass, so it cannot end the first timed wait.
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();
    // A key as the keyboard gives it, pressed and let go.
    const auto type = [&](Qt::Key key, const QString& text) {
        // Both events go through sendEvent, which handles them before returning, so timing around
        // the call covers their handling.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(editor.edit(), &press);
        QApplication::sendEvent(editor.edit(), &release);
    };
    QList<double> redraws;
    double longestKey = 0;
    for (int run = 0; run < samples; ++run) {
        // A digit typed at the end of line 500, a figure in the middle of the script.
        QTextCursor cursor(editor.edit()->document()->findBlockByNumber(499));
        cursor.movePosition(QTextCursor::EndOfBlock);
        editor.edit()->setTextCursor(cursor);
        QElapsedTimer clock;
        clock.start();
        // The digit cycles 0 to 9 with the run; run 12 types "2".
        type(Qt::Key(Qt::Key_0 + run % 10), QString::number(run % 10));
        // Only the time for sendEvent to return: how long the keystroke itself held the window.
        longestKey = std::max(longestKey, double(clock.nsecsElapsed()) / 1e6);
        if (!waitForDrawing())
            return failedRow(measure, goal, QStringLiteral("화면을 다시 그리지 못했습니다"));
        // From before the key until the drawn signal, so the editor's redraw delay is included.
        redraws << double(clock.nsecsElapsed()) / 1e6;
        // Backspace takes the digit away, so every sample edits the same script. Its drawing is
        // waited for so it cannot end the next sample's wait.
        type(Qt::Key_Backspace, QStringLiteral("\b"));
        if (!waitForDrawing())
            return failedRow(measure, goal, QStringLiteral("화면을 다시 그리지 못했습니다"));
    }
    // Met when the median redraw is under 30 ms.
    const double ms = median(redraws);
    return {measure,
            QStringLiteral("%1 ms (of it %2 ms the wait for a next key); a keystroke held the "
                           "window %3 ms at most")
                .arg(ms, 0, 'f', 1)
                .arg(app::ScreenEditor::kRedrawDelayMs)
                .arg(longestKey, 0, 'f', 1),
            goal, ms < 30};
}

} // namespace velix::bench
