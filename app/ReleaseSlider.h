#pragma once

#include <QMouseEvent>
#include <QSlider>

namespace velix::app {

// A slider that reports its position when the mouse lets go of it: after a click on its
// groove as well as after a drag of its thumb. Moving it by keyboard reports nothing.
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
        if (event->button() == Qt::LeftButton)
            emit released(value());
    }
};

} // namespace velix::app
