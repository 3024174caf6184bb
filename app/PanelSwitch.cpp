// SPDX-License-Identifier: MIT
#include "app/PanelSwitch.h"

#include "panels/Twips.h"

namespace velix::app {

void PanelSwitch::place(QWidget* panel)
{
    panel->move(px(kLeftTwips), px(kTopTwips));
    panel->setVisible(true);
}

void PanelSwitch::activate()
{
    // fraSystem, fraGraphic, fraBMP, fraData are hidden in this order, then fraFont shown.
    for (int i : {1, 2, 4, 3})
        m_panels[size_t(i)]->setVisible(false);
    place(m_panels[0]);
}

void PanelSwitch::showTab(int tab)
{
    for (QWidget* panel : m_panels)
        panel->setVisible(false);
    if (tab >= 1 && tab <= 5)
        place(m_panels[size_t(tab - 1)]);
}

} // namespace velix::app
