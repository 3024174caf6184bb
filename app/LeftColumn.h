#pragma once

#include <QObject>

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;

namespace velix::app {

// The always-visible column at the left: the product labels and Frame1 with the
// controls wanted whatever panel is shown.
struct LeftColumn
{
    QFrame* frame1 = nullptr;
    QPushButton* command3 = nullptr; // clear screen
    QLineEdit* text3 = nullptr;      // page to clear
    QSlider* slider1 = nullptr;      // brightness
    QCheckBox* check1 = nullptr;     // backlight
    QPushButton* command2 = nullptr; // end the program
};

LeftColumn buildLeftColumn(QWidget* window);

} // namespace velix::app
