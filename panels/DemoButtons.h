// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPointer>

class QPushButton;
class QWidget;

namespace velix::link {
class SerialLink;
}

namespace velix::demos {
class DemoRun;
class PauseCount;
class RandomSource;
} // namespace velix::demos

namespace velix::panels {

// What every demonstration needs: the link, the program's one random sequence and the
// pause setting; and the one demonstration that runs, with the button that started it.
struct DemoContext
{
    link::SerialLink& link;
    demos::RandomSource& random;
    const demos::PauseCount& pauseCount;
    QPointer<demos::DemoRun> running = {};
    QPointer<QPushButton> runningButton = {};
};

// The four graphic demonstrations at the foot of the graphics panel's right-hand column. A
// click on the button of the demonstration that runs stops it; the buttons are returned so
// the window can leave them usable while a demonstration holds the input.
QList<QPushButton*> addGraphicDemos(QWidget* graphicPanel, DemoContext& context);
// The three text demonstrations at the bottom of the text and font panel.
QList<QPushButton*> addTextDemos(QWidget* fontPanel, DemoContext& context);
// Stops the demonstration that runs, if any, after the figure under way.
void stopDemo(DemoContext& context);

} // namespace velix::panels
