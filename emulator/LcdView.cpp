#include "LcdView.h"

#include <QPainter>

namespace {

// The pale yellow-green of an unlit reflective LCD.
constexpr QRgb kLcdColour = qRgb(0xC4, 0xD4, 0xA0);

} // namespace

LcdView::LcdView(QWidget* parent) : QWidget(parent), m_screen(kWidth, kHeight, QImage::Format_RGB32)
{
    m_screen.fill(kLcdColour);
    setFixedSize(kWidth * kScale, kHeight * kScale);
    setAccessibleName(QStringLiteral("LCD 화면"));
}

void LcdView::setScreen(const QImage& screen)
{
    m_screen = screen;
    update();
}

void LcdView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), m_screen);
}
