// SPDX-License-Identifier: MIT
#pragma once

#include "applogic/PreviewQueue.h"

#include <QMessageBox>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace velix::applogic {
class Settings;
}
namespace velix::panels {
class ScreenView;
class ScriptEdit;
} // namespace velix::panels

namespace velix::app {

class ScriptRunner;

// "화면 편집기": a window of its own beside the panel. A script on the left, the module's
// screen drawn by the model on the right, redrawn in a worker shortly after each keystroke.
// The mouse over the screen names dots and writes them into the script; the line under the
// text cursor shows on the screen. Scripts are opened and saved as UTF-8 .velix files; a
// change is never lost without a question. "보내기" runs the script on the port through the
// panel's script runner.
class ScreenEditor : public QWidget
{
    Q_OBJECT
public:
    // The time a keystroke waits before the script is drawn again: none beyond the events
    // already queued, so keys that come together (a paste) make one drawing. The worker draws
    // one script at a time and drops what is overtaken, so typing fast costs no more drawings
    // than the worker can make.
    static constexpr int kRedrawDelayMs = 0;

    ScreenEditor(ScriptRunner& runner, QWidget* parent = nullptr);
    ~ScreenEditor() override;

    panels::ScriptEdit* edit() const { return m_edit; }
    panels::ScreenView* view() const { return m_view; }
    applogic::PreviewQueue& previews() { return m_previews; }
    // The screen shows the text as it is now: no drawing waits or runs.
    bool isDrawn() const;
    // The file being edited; empty for a script never saved.
    QString path() const { return m_path; }
    bool isModified() const;
    // What the editor said last: the first error, a refusal of Send, a file saved.
    QString message() const;

    // Remembers the file and the dialogs' folder from now on, and starts from what it holds.
    void remember(applogic::Settings& settings);
    // Shows the window, with the last file opened when it holds nothing yet.
    void showEditor();
    // Opens `path` after asking about an unsaved change; false when it was not opened.
    bool openFile(const QString& path);
    // Takes over the file and its state from the editor of a window built again in another
    // language, whose text this one already holds.
    void takeOver(const QString& path, bool modified);
    // Asks for a file, then opens it.
    void open();
    // Saves under the file's name, or asks for one; false when nothing was saved.
    bool save();
    bool saveAs();
    // Writes the screen as velix render would, after asking where.
    bool exportPng();
    // Runs the script on the port; nothing is sent when a line does not read.
    void send();
    // Before a change would be lost: asks to save it, to drop it or to stay. True when going
    // on loses nothing the user wanted.
    bool keepChanges();
    // Writes "X Y", or "X1 Y1 X2 Y2" for a drag, at the text cursor.
    void insertDots(QPoint from, std::optional<QPoint> to = std::nullopt);

    // Tests put in their own answers instead of the dialogs.
    void setOpenChooser(std::function<QString()> choose) { m_chooseOpen = std::move(choose); }
    void setSaveChooser(std::function<QString()> choose) { m_chooseSave = std::move(choose); }
    void setPngChooser(std::function<QString()> choose) { m_choosePng = std::move(choose); }
    void setQuestion(std::function<QMessageBox::StandardButton()> ask) { m_ask = std::move(ask); }

protected:
    // The first drawing waits for the window, so a panel whose editor is never opened draws
    // nothing.
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildButtons();
    QWidget* buildScreen();
    void redrawSoon();
    void redraw();
    void onDrawn(const applogic::ScriptPreview& preview);
    void onDot(std::optional<QPoint> dot);
    void setPath(const QString& path);
    void say(const QString& text);
    void showSending(bool sending);
    QString shownName() const;
    QString folder() const;
    bool writeTo(const QString& path);

    ScriptRunner& m_runner;
    applogic::Settings* m_settings = nullptr;
    panels::ScriptEdit* m_edit;
    panels::ScreenView* m_view;
    QLabel* m_dot = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_stop = nullptr;
    QProgressBar* m_progress = nullptr;
    QTimer* m_redrawTimer;
    applogic::PreviewQueue m_previews;
    QString m_path;
    QString m_folder; // where the dialogs open
    int m_markedLine = 0;
    bool m_sending = false;
    std::function<QString()> m_chooseOpen, m_chooseSave, m_choosePng;
    std::function<QMessageBox::StandardButton()> m_ask;
};

} // namespace velix::app
