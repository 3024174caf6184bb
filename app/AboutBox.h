// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace velix::app {

// What the About box says: the program, its version as --version prints it, the licence and
// the Qt it runs on, in the language in use.
QString aboutText();

// Opens the About box over `parent` (object name "aboutBox"), or brings the open one forward.
// It is not modal: an exchange under way goes on behind it.
QMessageBox* showAbout(QWidget* parent);

} // namespace velix::app
