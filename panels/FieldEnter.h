// SPDX-License-Identifier: MIT
#pragma once

class QAbstractButton;
class QLineEdit;

namespace velix::panels {

// Makes Enter in the field press the button the field belongs to, as a click would. A field
// shared by two buttons (an outline and its filled form, POP and PASTE) presses the first
// one it is given: the outline, the POP.
void pressOnEnter(QLineEdit* field, QAbstractButton* button);

} // namespace velix::panels
