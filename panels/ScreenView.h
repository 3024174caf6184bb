// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <optional>

namespace velix::panels {

// The module's screen as the model draws it, each dot a square of kScale x kScale pixels (the
// emulator window's scale), the dots of the line under the text cursor in another colour. The
// mouse names dots: moved over the screen it tells which dot is under it, a click picks one
// and a drag two, from where it was pressed to where it was let go.
class ScreenView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kScale = 2;
    static constexpr int kWidth = 320, kHeight = 240;

    explicit ScreenView(QWidget* parent = nullptr);

    // screen: the composed grey screen; marks: 255 where the marked line drew, or null.
    void setScreen(const QImage& screen, const QImage& marks);
    const QImage& screen() const { return m_screen; }
    const QImage& marks() const { return m_marks; }
    // The dot under a point of the widget, kept on the screen.
    static QPoint dotAt(QPoint position);

signals:
    // The dot under the mouse, or nothing when it left the screen.
    void hovered(std::optional<QPoint> dot);
    void clicked(QPoint dot);
    void dragged(QPoint from, QPoint to);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage m_screen;
    QImage m_marks;
    std::optional<QPoint> m_pressed; // the dot where the left button went down
    QPoint m_dragTo;
};

} // namespace velix::panels
