// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace velix::panels {

// What a control would send if it were pressed now, shown before the press: the command as
// the traffic monitor names it and the bytes that the fields make, or why a press would send
// nothing.
struct Preview
{
    QByteArray bytes;
    // How the bytes are shown, "%1" standing for them in hex; empty shows the hex alone. It
    // names what follows the bytes when that is only known at the press (a file, a reply).
    QString form;
    // Why a press would send nothing; when set, it is the whole preview.
    QString problem;

    static Preview refused(const QString& why);
    bool ok() const { return problem.isEmpty(); }
    QString text() const;
};

// Bytes as an engineer reads them off a line: upper-case pairs separated by blanks. A long
// run shows its start and its length, so the status bar and a tooltip stay readable.
QString hexPreview(QByteArrayView bytes);

using PreviewSource = std::function<Preview()>;

// Gives a control the preview of what pressing it sends, read afresh each time it is asked
// for. A later call replaces an earlier one; the preview lives as long as the control.
void setPreview(QWidget* control, PreviewSource source);
bool hasPreview(const QWidget* control);
// The control's preview from its fields as they are now; nothing when it has none.
std::optional<Preview> previewOf(const QWidget* control);

} // namespace velix::panels
