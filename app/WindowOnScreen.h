// SPDX-License-Identifier: MIT
#pragma once

#include "applogic/WindowPlace.h"

#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace velix::app {

// Where the window stands now, read from the window system.
applogic::WindowPlace placeOf(const QWidget& window);

// The client area for a window of `size` on the screens the system has now (clientRectFor).
QRect clientRectOnScreens(const std::optional<applogic::WindowPlace>& saved, QSize size);

// Shows a window of its own beside the main one in front, or hides it when it is shown.
void toggleShown(QWidget& window);

} // namespace velix::app
