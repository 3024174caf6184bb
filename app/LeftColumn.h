// SPDX-License-Identifier: MIT
#pragma once

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velix::panels {
class PacketSender;
}

namespace velix::app {

class ReleaseSlider;

// The always-visible column at the left: the product labels and Frame1 with the
// controls wanted whatever panel is shown: screen clear, brightness, backlight, exit.
struct LeftColumn
{
    QFrame* frame1 = nullptr;
    QPushButton* command3 = nullptr;  // clear screen
    QLineEdit* text3 = nullptr;       // page to clear
    ReleaseSlider* slider1 = nullptr; // brightness
    QCheckBox* check1 = nullptr;      // backlight
    QPushButton* command2 = nullptr;  // end the program
};

// Builds the column on the window and connects Frame1's commands to the sender.
LeftColumn buildLeftColumn(QWidget* window, panels::PacketSender& sender);

} // namespace velix::app
