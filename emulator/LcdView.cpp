// SPDX-License-Identifier: MIT
#include "emulator/LcdView.h"

#include "base/UiText.h"

#include <QPainter>
#include <algorithm>

namespace {

// The pale yellow-green of a lit reflective LCD and the blue-black of its dots.
constexpr QRgb kLcdColour = qRgb(0xC4, 0xD4, 0xA0);
constexpr QRgb kDotColour = qRgb(0x1E, 0x26, 0x30);

int mix(int dot, int lcd, int grey)
{
    return dot + (lcd - dot) * grey / 255;
}

} // namespace

LcdView::LcdView(double scale, QWidget* parent)
    : QWidget(parent), m_shown(kWidth, kHeight, QImage::Format_RGB32)
{
    m_shown.fill(kLcdColour);
    setFixedSize(qRound(kWidth * scale), qRound(kHeight * scale));
    setAccessibleName(velix::base::ui("LCD 화면"));
}

void LcdView::setScreen(const QImage& screen, bool backlight, int brightness)
{
    // The level dims or brightens the whole panel a little; without backlight it is dark.
    double light = 0.75 + 0.25 * (std::clamp(brightness, 200, 500) - 200) / 300.0;
    if (!backlight)
        light *= 0.55;
    const QImage grey = screen.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < kHeight && y < grey.height(); ++y) {
        const uchar* in = grey.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(m_shown.scanLine(y));
        for (int x = 0; x < kWidth && x < grey.width(); ++x) {
            const int g = in[x];
            out[x] = qRgb(int(mix(qRed(kDotColour), qRed(kLcdColour), g) * light),
                          int(mix(qGreen(kDotColour), qGreen(kLcdColour), g) * light),
                          int(mix(qBlue(kDotColour), qBlue(kLcdColour), g) * light));
        }
    }
    update();
}

void LcdView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), m_shown);
}
