// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QString>

namespace velix::app {

// A line of text that never wraps and never widens the window: what does not fit is cut as
// fitLine() cuts it, keeping its end, and the whole text is its tooltip and, for screen
// readers, its accessible name.
class OneLineLabel : public QFrame
{
    Q_OBJECT
public:
    explicit OneLineLabel(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    // A text whose start says what it is (a preview: the command, then its bytes) is cut at
    // its end instead.
    void keepStart() { m_keepStart = true; }
    // The text as it shows in the room the label has now.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    bool m_keepStart = false;
};

} // namespace velix::app
