// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace velix::applogic {
class ExpectedScreen;
}

namespace velix::app {

// The expected screen's window: its own window beside the panel, never modal, showing what
// the module should be showing now at the emulator's scale, why it may be wrong, a reset and
// a save of the screen as the emulator's snapshot.
class ExpectedScreenWindow : public QWidget
{
    Q_OBJECT
public:
    // Each dot is a square of this many pixels, as in the emulator's window.
    static constexpr int kScale = 2;
    // The view catches up with the model at most this often; a burst of drawing commands
    // (a demonstration, a script) costs one repaint, not one per command.
    static constexpr int kRefreshMs = 50;

    explicit ExpectedScreenWindow(applogic::ExpectedScreen& model, QWidget* parent = nullptr);

    // Shows the window, or hides it when it is shown.
    void toggle();
    // Asks where, then writes the screen there as a PNG, whole or not at all.
    void save();
    // Asks for the file to save to; an empty path means the user cancelled. Tests put in
    // their own instead of the dialog.
    void setSaveChooser(std::function<QString()> choose) { m_choosePath = std::move(choose); }
    // What the view shows now, and the words under it.
    const QImage& shown() const { return m_shown; }
    QString doubtNote() const;
    QString note() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void modelChanged();
    void refresh();
    QString chooseWithDialog();

    applogic::ExpectedScreen& m_model;
    QWidget* m_view = nullptr;
    QLabel* m_doubt;
    QLabel* m_note;
    QTimer* m_refresh;
    QImage m_shown;
    std::function<QString()> m_choosePath;
};

} // namespace velix::app
