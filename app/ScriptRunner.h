// SPDX-License-Identifier: MIT
#pragma once

#include "applogic/TrafficReader.h"
#include "base/Result.h"
#include "bitmap/ScriptRun.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QProgressBar;
class QPushButton;

namespace velix::link {
class SerialLink;
}

namespace velix::app {

class OneLineLabel;
class StatusBar;

// The status bar's script controls. "스크립트 실행..." picks a command script, reads and
// checks it whole, and runs it on the link as one exchange, like a download: the window
// keeps painting and takes no other sending input. While it runs, the line under way, the
// progress and a stop button stand in the button's place. What goes wrong, and every
// query's answer, is said in the status bar (and so in the traffic monitor).
class ScriptRunner : public QWidget
{
    Q_OBJECT
public:
    ScriptRunner(link::SerialLink& link, StatusBar& status, QWidget* parent = nullptr);
    ~ScriptRunner() override;

    QPushButton* runButton() const { return m_runButton; }
    QPushButton* stopButton() const { return m_stopButton; }
    // Asks for the script to run; an empty path means the user cancelled. Tests put in
    // their own instead of the dialog.
    void setFileChooser(std::function<QString()> choose) { m_chooseFile = std::move(choose); }

    // Reads, checks and starts the script at `path`. A script that cannot be read or has an
    // error sends nothing: the status bar says FILE:LINE: what is wrong.
    bool run(const QString& path);
    // The same for a script being edited: its text, the name its messages give it and the
    // folder its relative paths are read from. Fails, as said in the status bar, when it
    // sends nothing.
    base::Result<void> runText(const QString& text, const QString& shownName,
                               const QString& folder);
    // Ends the run after the item under way; a pause ends at once.
    void stop();
    bool isRunning() const { return m_run; }
    // The line under way, as the controls show it.
    QString lineShown() const;

signals:
    // A download or direct load of the script starts: the monitor records it as the BMP
    // tab's own.
    void transferStarting(const velix::applogic::BmpTransfer& transfer);
    // The item of this line (from 1) starts, the `done`th of `count`.
    void lineStarted(int line, int done, int count);
    void finished(velix::bitmap::ScriptRun::End how);

private:
    void chooseAndRun();
    // Says why a run cannot start now (another exchange holds the link), when it cannot.
    base::Result<void> isFree();
    base::Result<void> start(const QString& text);
    base::Result<void> refuse(const QString& message);
    std::optional<protocol::ScriptError> checkFiles(const protocol::Script& script) const;
    void onItemStarted(int index);
    void onFinished(bitmap::ScriptRun::End how, const QString& message);
    void showRunning(bool running);
    QString place(int line) const;

    link::SerialLink& m_link;
    StatusBar& m_status;
    QPushButton* m_runButton;
    OneLineLabel* m_line;
    QProgressBar* m_progress;
    QPushButton* m_stopButton;
    QPointer<bitmap::ScriptRun> m_run;
    std::function<QString()> m_chooseFile;
    QString m_folder;    // where the dialog opens: the last script's folder
    QString m_shownPath; // the script under way, as the user reads paths
    QStringList m_sourceLines;
    int m_currentLine = 0;
    QString m_lastAnswer;
};

} // namespace velix::app
