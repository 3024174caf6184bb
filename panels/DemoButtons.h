#pragma once

class QWidget;

namespace velix::link {
class SerialLink;
}

namespace velix::demos {
class PauseCount;
class RandomSource;
} // namespace velix::demos

namespace velix::panels {

// What every demonstration needs: the link, the program's one random sequence and the
// pause setting.
struct DemoContext
{
    link::SerialLink& link;
    demos::RandomSource& random;
    const demos::PauseCount& pauseCount;
};

// The four graphic demonstrations at the foot of the graphics panel's right-hand column.
void addGraphicDemos(QWidget* graphicPanel, DemoContext& context);
// The three text demonstrations at the bottom of the text and font panel.
void addTextDemos(QWidget* fontPanel, DemoContext& context);

} // namespace velix::panels
