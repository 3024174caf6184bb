// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QString>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QWidget;

namespace velix::panels {

// The controls of the panels, each made with its name from the manual as objectName, its
// heading or caption as accessible name, and its place in twips.
QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, QRect twips);
QLineEdit* addField(QWidget* parent, const char* name, const QString& text, const QString& heading,
                    QRect twips);
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QRect twips);
QCheckBox* addCheck(QWidget* parent, const char* name, const QString& caption, QRect twips);
QFrame* addFrame(QWidget* parent, const char* name, QRect twips);
QGroupBox* addGroup(QWidget* parent, const char* name, const QString& caption, QRect twips);

// A message box with the information icon, an OK button and the given title. It is opened
// without a nested event loop, so nothing waits on it and it closes itself when dismissed.
QMessageBox* showNotice(QWidget* parent, const QString& title, const QString& text);

// Default height of a field and of a one-line label, in twips.
inline constexpr int kFieldHeight = 315;
inline constexpr int kLabelHeight = 255;

} // namespace velix::panels
