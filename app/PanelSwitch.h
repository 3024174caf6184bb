// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <array>

namespace velix::app {

// The five panels that lie on top of each other under the tabs; exactly one is shown.
class PanelSwitch
{
public:
    // In tab order: fraFont, fraSystem, fraGraphic, fraData, fraBMP.
    explicit PanelSwitch(std::array<QWidget*, 5> panels) : m_panels(panels) {}

    // The first showing of the window: the font panel alone.
    void activate();
    // Shows the panel of tab 1 to 5; any other number leaves all hidden.
    void showTab(int tab);

    static constexpr int kLeftTwips = 2040;
    static constexpr int kTopTwips = 480;

private:
    void place(QWidget* panel);

    std::array<QWidget*, 5> m_panels;
};

} // namespace velix::app
