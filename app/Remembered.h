// SPDX-License-Identifier: MIT
#pragma once

namespace velix::applogic {
class Settings;
}

namespace velix::app {

class MainWindow;

// Gives the window what the settings remember (the BMP tab's folder, the direct load's folder,
// the window's place, the traffic monitor's and the expected screen's places) and keeps the
// settings up to date: the folders as they change, the places and whether the monitor and the
// expected screen are shown as the window closes.
// A folder that is gone is passed over.
void rememberIn(MainWindow& window, applogic::Settings& settings);

} // namespace velix::app
