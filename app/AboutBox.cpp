// SPDX-License-Identifier: MIT
#include "app/AboutBox.h"

#include "base/UiText.h"

#include <QMessageBox>
#include <QStringList>
#include <QtGlobal>

namespace velix::app {

namespace {
// The name opens the box's first line and both the box title and its text use it, so the two
// always agree.
const QString kProgram = QStringLiteral("velix-panel");
} // namespace

QString aboutText()
{
    // The lines are joined with newlines. The Qt version is read at run time through qVersion, so
    // it names the library actually loaded, not the one built against.
    return QStringList{kProgram + u' ' + QStringLiteral(VELIX_VERSION),
                       base::ui("VELIX 그래픽 LCD 모듈 제어판"), base::ui("라이선스: MIT"),
                       base::ui("Qt %1 위에서 실행 중").arg(QString::fromLatin1(qVersion()))}
        .join(u'\n');
}

QMessageBox* showAbout(QWidget* parent)
{
    // The lookup finds an open box by the object name set below, so a second request brings that
    // box forward instead of stacking another one.
    if (auto* open = parent->findChild<QMessageBox*>(QStringLiteral("aboutBox"))) {
        open->raise();
        open->activateWindow();
        return open;
    }
    auto* box = new QMessageBox(QMessageBox::Information, base::ui("%1 정보").arg(kProgram),
                                aboutText(), QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("aboutBox"));
    // Once closed, the box is deleted, so findChild stops finding it and the next call builds a
    // fresh box.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    // show() rather than exec() returns at once, leaving the caller's event loop and any exchange
    // running.
    box->show();
    return box;
}

} // namespace velix::app
