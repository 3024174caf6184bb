// SPDX-License-Identifier: MIT
#pragma once

#include <QMouseEvent>
#include <QSlider>
#include <QWheelEvent>

namespace velix::app {

// A slider that reports its position when the mouse lets go of it: after a click with any
// button (the middle one jumps the thumb to the pointer) as well as after a drag of its thumb.
// Moving it by keyboard reports nothing. The wheel does not move it: a wheel turned while the
// pointer crosses the column would otherwise leave it showing a level the module never got,
// and a level sent later on a timer could land in the middle of another exchange.
class ReleaseSlider : public QSlider
{
    Q_OBJECT
public:
    using QSlider::QSlider;

signals:
    void released(int position);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QSlider::mouseReleaseEvent(event);
        emit released(value());
    }
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

} // namespace velix::app
