/*
 * Adds the panel's demonstration buttons: four figure demos stacked in one column and three text
 * demos in one row, placed in twips. Each click makes a fresh script from the context's random
 * source, so every run draws different values. The click then starts a new DemoRun parented to the
 * panel, which deletes itself once it finishes. The context is captured by reference and must
 * outlive the buttons.
 */
#include "DemoButtons.h"

#include "DemoRun.h"
#include "PanelWidgets.h"
#include "PauseCount.h"

#include <QPushButton>
#include <functional>

namespace velix::demos {

namespace {

using MakeScript = std::function<DemoScript(RandomSource&)>;

void addDemo(QWidget* panel, DemoContext& context, const char* name, const char* caption,
             QRect twips, MakeScript make)
{
    auto* button = protocol::addButton(panel, name, QString::fromLatin1(caption), twips);
    // make is copied into the handler, while context is held by reference; a click reads its
    // random source and link at that moment.
    QObject::connect(button, &QPushButton::clicked, panel, [&context, make, panel] {
        auto* run = new DemoRun(context.link, make(context.random), context.pauseCount, panel);
        QObject::connect(run, &DemoRun::finished, run, &QObject::deleteLater);
        run->start();
    });
}

} // namespace

void addGraphicDemos(QWidget* panel, DemoContext& context)
{
    const struct
    {
        const char* name;
        const char* caption;
        Figure figure;
    } demos[] = {
        {"Command42", "Line Graphic Demo", Figure::Line},
        {"Command43", "Box Graphic Demo", Figure::Box},
        {"Command44", "Circle Graphic Demo", Figure::Circle},
        {"Command45", "Ellipse Graphic Demo", Figure::Ellipse},
    };
    // The figure buttons are 600 twips apart and 495 high: tops at 4320, 4920, 5520 and 6120.
    int top = 4320;
    for (const auto& d : demos) {
        // Copied out, so the lambda captures the figure by value and not a reference into the
        // local table.
        const Figure figure = d.figure;
        addDemo(panel, context, d.name, d.caption, {6000, top, 2700, 495},
                [figure](RandomSource& random) { return graphicDemo(figure, random); });
        top += 600;
    }
}

void addTextDemos(QWidget* panel, DemoContext& context)
{
    // The text buttons start 1800 twips apart; a width of 1695 leaves a 105-twip gap.
    constexpr int top = 7080, width = 1695;
    addDemo(panel, context, "Command50", "Text Demo 1", {240, top, width, 495}, textDemo1);
    addDemo(panel, context, "Command40", "Text Demo 2", {2040, top, width, 495}, textDemo2);
    addDemo(panel, context, "Command41", "Text Demo 3", {3840, top, width, 495}, textDemo3);
}

} // namespace velix::demos
