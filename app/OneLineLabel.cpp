// SPDX-License-Identifier: MIT
#include "app/OneLineLabel.h"

#include "app/LineFit.h"

#include <QPainter>

namespace velix::app {

namespace {
// Room for a short message before the layout starts to squeeze it.
constexpr int kHintChars = 40;
} // namespace

OneLineLabel::OneLineLabel(QWidget* parent) : QFrame(parent)
{
    // Ignoring the width hint lets the layout give the label any width, even less than
    // minimumSizeHint, so a long text never pushes the window wider; the height still follows the
    // preferred hint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setContentsMargins(4, 0, 4, 0);
}

void OneLineLabel::setText(const QString& text)
{
    // An unchanged text returns here, so the tooltip, accessible name and repaint are not redone.
    if (text == m_text)
        return;
    m_text = text;
    setToolTip(text);
    setAccessibleName(text);
    update();
}

QSize OneLineLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    // About forty average characters plus the side margins; with a 7-pixel average width that is
    // 280 + 4 + 4 = 288 pixels wide, one font line tall.
    return {fontMetrics().averageCharWidth() * kHintChars + m.left() + m.right(),
            fontMetrics().height() + m.top() + m.bottom()};
}

QSize OneLineLabel::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    // The least it asks for is four average characters, again with the margins.
    return {fontMetrics().averageCharWidth() * 4 + m.left() + m.right(),
            fontMetrics().height() + m.top() + m.bottom()};
}

QString OneLineLabel::shownText() const
{
    const int width = contentsRect().width();
    // Line breaks become spaces before eliding so the kept start stays on one line, cut at the
    // right with an ellipsis; otherwise fitLine does the cutting to the same width.
    if (m_keepStart)
        return fontMetrics().elidedText(QString(m_text).replace(u'\n', u' '), Qt::ElideRight,
                                        width);
    return fitLine(m_text, fontMetrics(), width);
}

void OneLineLabel::paintEvent(QPaintEvent* event)
{
    // The frame is painted first, then the text inside the margins over it.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.drawText(area, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}

} // namespace velix::app
