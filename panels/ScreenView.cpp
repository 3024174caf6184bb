// SPDX-License-Identifier: MIT
#include "panels/ScreenView.h"

#include "base/UiText.h"

#include <QMouseEvent>
#include <QPainter>

namespace velix::panels {

namespace {
// The marked line's dots: a red that reads on both dark and clear dots.
constexpr QRgb kMarkColour = qRgb(0xE0, 0x30, 0x30);
// Colour of the dashed line that joins the pressed dot to the dot under the mouse during a drag.
constexpr QRgb kDragColour = qRgb(0x20, 0x70, 0xE0);
} // namespace

ScreenView::ScreenView(QWidget* parent)
    : QWidget(parent), m_screen(kWidth, kHeight, QImage::Format_Grayscale8)
{
    // Until setScreen is called the screen is all white (255) and there are no marks. The widget
    // is fixed at 640x480 pixels. Mouse tracking sends hovered even when no button is held.
    setObjectName(QStringLiteral("screenView"));
    setAccessibleName(base::ui("모듈 화면"));
    m_screen.fill(255);
    setFixedSize(kWidth * kScale, kHeight * kScale);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

void ScreenView::setScreen(const QImage& screen, const QImage& marks)
{
    m_screen = screen;
    m_marks = marks;
    update();
}

QPoint ScreenView::dotAt(QPoint position)
{
    // Integer division maps pixels to dots: x 5 is dot 2. The clamp keeps points past the edges on
    // the screen: x -3 gives -1, which becomes 0, and x 700 gives 350, which becomes 319.
    return {std::clamp(position.x() / kScale, 0, kWidth - 1),
            std::clamp(position.y() / kScale, 0, kHeight - 1)};
}

void ScreenView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), m_screen);
    // Any nonzero byte in marks paints its dot red. The overlay is stretched to rect() like the
    // screen, so each mark covers its whole 2x2 square.
    if (!m_marks.isNull()) {
        // The marks as a colour where they are, clear elsewhere, laid over the screen.
        QImage overlay(m_marks.size(), QImage::Format_ARGB32_Premultiplied);
        overlay.fill(Qt::transparent);
        for (int y = 0; y < m_marks.height(); ++y) {
            const uchar* in = m_marks.constScanLine(y);
            auto* out = reinterpret_cast<QRgb*>(overlay.scanLine(y));
            for (int x = 0; x < m_marks.width(); ++x)
                if (in[x])
                    out[x] = kMarkColour;
        }
        painter.drawImage(rect(), overlay);
    }
    // The line joins dot centres and is drawn only once the mouse has left the pressed dot.
    if (m_pressed && m_dragTo != *m_pressed) {
        painter.setPen(QPen(QColor(kDragColour), 1, Qt::DashLine));
        const QPoint half(kScale / 2, kScale / 2);
        painter.drawLine(*m_pressed * kScale + half, m_dragTo * kScale + half);
    }
}

void ScreenView::mousePressEvent(QMouseEvent* event)
{
    // Only the left button starts a pick. Other buttons leave any press in progress as it was.
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = dotAt(event->position().toPoint());
    m_dragTo = *m_pressed;
}

void ScreenView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint dot = dotAt(event->position().toPoint());
    emit hovered(dot);
    if (m_pressed) {
        m_dragTo = dot;
        update();
    }
}

void ScreenView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    const QPoint from = *m_pressed;
    const QPoint to = dotAt(event->position().toPoint());
    // The press is cleared before the signal is emitted, so a handler that repaints sees no drag
    // line. Release on the pressed dot is a click, and anywhere else is a drag.
    m_pressed.reset();
    update();
    if (to == from)
        emit clicked(from);
    else
        emit dragged(from, to);
}

void ScreenView::leaveEvent(QEvent*)
{
    emit hovered(std::nullopt);
}

} // namespace velix::panels
