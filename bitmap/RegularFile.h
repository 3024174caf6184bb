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

// Whether an open follows a symbolic link at the path's last part.
enum class Links { Follow, DoNotFollow };

// Opens path for reading without waiting on a pipe or device (the caller looks at what it got
// with fstat before reading), closed on exec. Returns the descriptor, or -1 with errno set; a
// path holding a NUL is refused with EINVAL, as the system would end it there and open
// another file than the one named.
int openWithoutWaiting(const QString& path, Links links);
// Once the caller knows what the descriptor is, its reads wait again.
void readsWait(int fd);

// Opens path for reading without following a symbolic link at its last part and without
// waiting on a pipe or device, and keeps it open only when the opened descriptor is a regular
// file: a name swapped between a look at it and the open cannot make us read something else.
FileOpen openRegularFile(QFile& file, const QString& path);

} // namespace velix::bitmap
