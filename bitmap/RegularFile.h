// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>
#include <QString>

namespace velix::bitmap {

// How an open of a file for reading ended.
enum class OpenedAs {
    Regular,    // open, and what was opened is a regular file
    NotRegular, // a symbolic link, a pipe or a device: nothing to read, and never waited on
    Missing,    // nothing of that name
    Failed,     // there, but it could not be opened as a file (permission, a folder, I/O)
};

struct FileOpen
{
    OpenedAs as = OpenedAs::Failed;
    QString reason; // the system's words when it Failed

    // Why the file is not read, in one sentence for the user; empty when it is Regular.
    QString problem() const;
};

// Opens path for reading without following a symbolic link at its last part and without
// waiting on a pipe or device, and keeps it open only when the opened descriptor is a regular
// file: a name swapped between a look at it and the open cannot make us read something else.
FileOpen openRegularFile(QFile& file, const QString& path);

} // namespace velix::bitmap
