// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QListView;
class QPushButton;

namespace velix::link {
class SerialLink;
}

namespace velix::app {

class TrafficLog;

// The traffic monitor: its own window, beside the panel and never modal, with a line for
// everything the link writes and reads. The lines can be copied as hex, saved to a text
// file and cleared; automatic scrolling to the newest line can be paused to read.
class TrafficMonitor : public QWidget
{
    Q_OBJECT
public:
    // Records the link's traffic from now on, shown or not, in a log of its own; or shows
    // `log`, which follows the link already and outlives the monitor (a window built again
    // in another language keeps the lines).
    explicit TrafficMonitor(link::SerialLink& link, TrafficLog* log = nullptr,
                            QWidget* parent = nullptr);

    TrafficLog& log() { return *m_log; }
    QListView* view() const { return m_view; }

    // Shows the window, or hides it when it is shown.
    void toggle();
    // Puts the selected lines' bytes on the clipboard in hex, a line each.
    void copySelection();
    // Asks where, then saves every line.
    void save();
    // Asks for the file to save to; an empty path means the user cancelled. Tests put in
    // their own instead of the dialog.
    void setSaveChooser(std::function<QString()> choose) { m_chooseSavePath = std::move(choose); }
    // Asks where, then saves what was sent (the selected lines, or all when none is
    // selected) as a command script.
    void saveScript();
    void setScriptChooser(std::function<QString()> choose)
    {
        m_chooseScriptPath = std::move(choose);
    }
    QString note() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void followNewest();
    QString chooseWithDialog();
    QString chooseScriptWithDialog();

    TrafficLog* m_log;
    QListView* m_view;
    QPushButton* m_pause = nullptr;
    QLabel* m_note = nullptr;
    std::function<QString()> m_chooseSavePath;
    std::function<QString()> m_chooseScriptPath;
};

} // namespace velix::app
