// SPDX-License-Identifier: MIT
#pragma once

#include <QToolButton>

namespace velix::app {

// The status bar's port part: which port is open at what settings, or why none is, and an
// arrow that says a click opens the port menu. The arrow has room of its own after the text,
// so it never covers the last letter. A long text (a port's full by-id name, the reason it
// would not open) never widens the window: the button asks for at most kMaxChars average
// characters and gives way down to kMinChars, cut as fitLine() cuts; the whole text is its
// tooltip and, as text(), its accessible name.
class PortButton : public QToolButton
{
    Q_OBJECT
public:
    static constexpr int kMaxChars = 44;
    static constexpr int kMinChars = 16;

    explicit PortButton(QWidget* parent = nullptr);

    // The text as it shows in the room the button has now, and where the text and the arrow go.
    QString shownText() const;
    QRect textArea() const;
    QRect arrowArea() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize sizeFor(int textWidth) const;
    int arrowSize() const;
};

} // namespace velix::app
