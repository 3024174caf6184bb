// SPDX-License-Identifier: MIT
#include "panels/PanelWidgets.h"

#include "panels/Twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace velix::panels {

namespace {

// Every add* helper goes through here. A null name leaves objectName as Qt set it, and the rect's
// x, y, width and height go to placeTwips in that order. The same widget comes back so the caller
// can keep it.
template <typename W> W* placed(W* w, const char* name, QRect twips)
{
    if (name)
        w->setObjectName(QString::fromLatin1(name));
    placeTwips(w, twips.x(), twips.y(), twips.width(), twips.height());
    return w;
}

} // namespace

// The caption is also the accessible name, so a screen reader announces the button by the words it
// shows.
QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, QRect twips)
{
    auto* b = placed(new QPushButton(caption, parent), name, twips);
    b->setAccessibleName(caption);
    return b;
}

// The heading becomes the accessible name, and fieldRef reads that back as the heading when a
// message names this field.
QLineEdit* addField(QWidget* parent, const char* name, const QString& text, const QString& heading,
                    QRect twips)
{
    auto* f = placed(new QLineEdit(text, parent), name, twips);
    f->setAccessibleName(heading);
    return f;
}

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QRect twips)
{
    return placed(new QLabel(text, parent), name, twips);
}

QCheckBox* addCheck(QWidget* parent, const char* name, const QString& caption, QRect twips)
{
    auto* c = placed(new QCheckBox(caption, parent), name, twips);
    c->setAccessibleName(caption);
    return c;
}

// A frame gets a styled panel outline but no accessible name, like labels and groups.
QFrame* addFrame(QWidget* parent, const char* name, QRect twips)
{
    auto* f = placed(new QFrame(parent), name, twips);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

QGroupBox* addGroup(QWidget* parent, const char* name, const QString& caption, QRect twips)
{
    return placed(new QGroupBox(caption, parent), name, twips);
}

// The returned pointer is good only until the user dismisses the box, because WA_DeleteOnClose
// deletes it on close.
QMessageBox* showNotice(QWidget* parent, const QString& title, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
}

} // namespace velix::panels
