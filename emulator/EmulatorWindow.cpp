// SPDX-License-Identifier: MIT
#include "emulator/EmulatorWindow.h"

#include "base/UiText.h"
#include "emulator/LcdView.h"
#include "module/Display.h"
#include "protocol/ItemLog.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// A single-shot delay after the first item of a burst, so the screen is redrawn at most once every
// 15 ms however many items arrive.
constexpr int kRedrawMs = 15;
constexpr int kBlinkMs = 500; // blinking layers and the cursor
} // namespace

EmulatorWindow::EmulatorWindow(const velix::module::Display& display, const QString& ptyPath,
                               double scale, QWidget* parent)
    : QWidget(parent), m_display(display), m_ptyPath(ptyPath)
{
    // Order matters here: the label's width must be fixed before the first setStatus() call,
    // because the elided text is measured against that width.
    setWindowTitle(velix::base::ui("VELIX 에뮬레이터"));
    m_lcd = new LcdView(scale, this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblEmulatorStatus"));
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse); // the path is copied often
    // As wide as the screen and no wider: a long line of text must not stretch the window.
    m_status->setFixedWidth(m_lcd->width());
    setStatus(velix::base::ui("받은 명령 없음"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lcd);
    layout->addWidget(m_status);
    // The window takes the fixed size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_redraw.setSingleShot(true);
    m_redraw.setInterval(kRedrawMs);
    connect(&m_redraw, &QTimer::timeout, this, &EmulatorWindow::repaintScreen);
    m_blink.setInterval(kBlinkMs);
    connect(&m_blink, &QTimer::timeout, this, &EmulatorWindow::blink);
    m_blink.start();
    // Paints once at start so the screen shows before any item arrives.
    repaintScreen();
}

void EmulatorWindow::showItem(const velix::protocol::DecodedItem& item)
{
    setStatus(velix::base::ui("마지막: %1").arg(velix::protocol::describe(item)));
    // Not restarted while running, so a steady stream of items still repaints every 15 ms instead
    // of postponing the redraw indefinitely.
    if (!m_redraw.isActive())
        m_redraw.start();
}

void EmulatorWindow::showProblem(const QString& message)
{
    setStatus(message);
}

void EmulatorWindow::repaintScreen()
{
    // The blink phase decides whether blinking layers and the cursor are drawn in this frame.
    m_lcd->setScreen(m_display.compose(m_blinkOn), m_display.backlight(), m_display.brightness());
}

void EmulatorWindow::blink()
{
    m_blinkOn = !m_blinkOn;
    // The phase flips every 500 ms regardless, but the screen is repainted only when the display
    // has something blinking.
    if (m_display.hasBlinking())
        repaintScreen();
}

void EmulatorWindow::setStatus(const QString& text)
{
    // The full line, with the terminal path in front, goes into the tooltip; the label shows it
    // cut off at the right to fit its fixed width.
    const QString line = velix::base::ui("가상 단자 %1 · %2").arg(m_ptyPath, text);
    m_status->setToolTip(line);
    m_status->setText(m_status->fontMetrics().elidedText(line, Qt::ElideRight, m_status->width()));
}

void EmulatorWindow::setPtyPath(const QString& path)
{
    m_ptyPath = path;
    // Rewrites the status line so that the new terminal path shows at once.
    setStatus(velix::base::ui("다시 연결했습니다"));
}
