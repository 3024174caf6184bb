// SPDX-License-Identifier: MIT
#include "app/PortButton.h"

#include "app/LineFit.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>

namespace velix::app {

namespace {
// Room between the edge and the text, and between the text and the arrow.
constexpr int kPadding = 4;
} // namespace

PortButton::PortButton(QWidget* parent) : QToolButton(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int PortButton::arrowSize() const
{
    return std::max(7, fontMetrics().height() / 2);
}

QRect PortButton::arrowArea() const
{
    const int side = arrowSize();
    return {width() - kPadding - side, (height() - side) / 2, side, side};
}

QRect PortButton::textArea() const
{
    return rect().adjusted(kPadding, 0, -(2 * kPadding + arrowSize()), 0);
}

QString PortButton::shownText() const
{
    return fitLine(text(), fontMetrics(), textArea().width());
}

QSize PortButton::sizeFor(int textWidth) const
{
    return {kPadding + textWidth + 2 * kPadding + arrowSize(), QToolButton::sizeHint().height()};
}

QSize PortButton::sizeHint() const
{
    const int most = fontMetrics().averageCharWidth() * kMaxChars;
    return sizeFor(std::min(fontMetrics().horizontalAdvance(text().simplified()), most));
}

QSize PortButton::minimumSizeHint() const
{
    const int least = fontMetrics().averageCharWidth() * kMinChars;
    return sizeFor(std::min(fontMetrics().horizontalAdvance(text().simplified()), least));
}

void PortButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    // The style's panel (raised under the mouse, sunk while pressed) without its own label
    // and menu arrow, which it would draw over each other.
    QStyleOptionToolButton panel;
    initStyleOption(&panel);
    panel.text.clear();
    panel.icon = {};
    panel.features &= ~QStyleOptionToolButton::HasMenu;
    painter.drawComplexControl(QStyle::CC_ToolButton, panel);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(textArea(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                     shownText());
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = arrowArea();
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
}

} // namespace velix::app
