// SPDX-License-Identifier: MIT
#include "panels/DemoButtons.h"

#include "base/UiText.h"
#include "demos/DemoRun.h"
#include "demos/PauseCount.h"
#include "panels/PacketPreview.h"
#include "panels/PanelWidgets.h"

#include <QKeySequence>
#include <QPushButton>
#include <functional>

namespace velix::panels {

using namespace velix::demos;

namespace {

using MakeScript = std::function<DemoScript(RandomSource&)>;

// The opening of a demonstration and how many cycles follow, in the words of `cycles`, where
// %1 stands for the count. The script is made from a sequence of its own, so a preview
// never takes numbers from the program's one sequence.
panels::Preview demoPreview(const MakeScript& make, const QString& cycles)
{
    RandomSequence scratch;
    const DemoScript script = make(scratch);
    QByteArray opening;
    for (const QByteArray& unit : script.opening)
        opening += unit;
    // The keys that stop it are named here, as this is the button's tooltip.
    const QString stop = base::ui("(다시 누르거나 %1: 멈춤)")
                             .arg(QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText));
    return {opening, base::ui("%1, 그 뒤 ") + cycles.arg(script.cycles.size()) + u' ' + stop, {}};
}

QPushButton* addDemo(QWidget* panel, DemoContext& context, const char* name, const char* caption,
                     QRect twips, MakeScript make, const QString& cycles)
{
    auto* button = panels::addButton(panel, name, QString::fromLatin1(caption), twips);
    QObject::connect(button, &QPushButton::clicked, panel, [&context, make, panel, button] {
        if (context.running) {
            if (context.runningButton == button)
                stopDemo(context);
            return;
        }
        // The button stays usable during every exchange; only its own demonstration may
        // take the line.
        if (context.link.isBusy())
            return;
        auto* run = new DemoRun(context.link, make(context.random), context.pauseCount, panel);
        QObject::connect(run, &DemoRun::finished, run, [&context, run] {
            context.running = nullptr;
            run->deleteLater();
        });
        context.running = run;
        context.runningButton = button;
        run->start();
    });
    panels::setPreview(button, [make, cycles] { return demoPreview(make, cycles); });
    return button;
}

} // namespace

void stopDemo(DemoContext& context)
{
    if (context.running)
        context.running->stop();
}

QList<QPushButton*> addGraphicDemos(QWidget* panel, DemoContext& context)
{
    QList<QPushButton*> buttons;
    const struct
    {
        const char* name;
        const char* caption;
        Figure figure;
        const char* cycles;
    } demos[] = {
        {"Command42", "Line Graphic Demo", Figure::Line, QT_TRID_NOOP("임의의 선 %1개")},
        {"Command43", "Box Graphic Demo", Figure::Box, QT_TRID_NOOP("임의의 상자 %1개")},
        {"Command44", "Circle Graphic Demo", Figure::Circle, QT_TRID_NOOP("임의의 원 %1개")},
        {"Command45", "Ellipse Graphic Demo", Figure::Ellipse, QT_TRID_NOOP("임의의 타원 %1개")},
    };
    int top = 4320;
    for (const auto& d : demos) {
        const Figure figure = d.figure;
        buttons.append(addDemo(
            panel, context, d.name, d.caption, {6000, top, 2700, 495},
            [figure](RandomSource& random) { return graphicDemo(figure, random); },
            base::ui(d.cycles)));
        top += 600;
    }
    return buttons;
}

QList<QPushButton*> addTextDemos(QWidget* panel, DemoContext& context)
{
    constexpr int top = 7080, width = 1695;
    const QString randomText = base::ui("임의의 글꼴과 위치에 텍스트 %1번");
    return {addDemo(panel, context, "Command50", "Text Demo 1", {240, top, width, 495}, textDemo1,
                    randomText),
            addDemo(panel, context, "Command40", "Text Demo 2", {2040, top, width, 495}, textDemo2,
                    randomText),
            addDemo(panel, context, "Command41", "Text Demo 3", {3840, top, width, 495}, textDemo3,
                    base::ui("임의의 위치에 그 좌표를 %1번"))};
}

} // namespace velix::panels
