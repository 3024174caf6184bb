// SPDX-License-Identifier: MIT
#include "panels/FieldEnter.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace velix::panels {

namespace {
// Marks a field already tied to a button, so a second call for the same field adds no second
// connection.
const char* const kPressesProperty = "velixEnterPresses";
}

void pressOnEnter(QLineEdit* field, QAbstractButton* button)
{
    // A field shared by two buttons keeps the first one given, so Enter in it never clicks both.
    if (field->property(kPressesProperty).toBool())
        return;
    field->setProperty(kPressesProperty, true);
    QObject::connect(field, &QLineEdit::returnPressed, button, &QAbstractButton::click);
}

} // namespace velix::panels
