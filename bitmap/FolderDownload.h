// SPDX-License-Identifier: MIT
#pragma once

#include "bitmap/Converter.h"
#include "bitmap/DownloadMachine.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velix::bitmap {

// A folder's download up to its first byte: the folder converted, and the image file read
// back whole, or why nothing is to be sent.
struct FolderDownload
{
    Conversion conversion;
    QByteArray image; // the records and the end marker, when ready
    QString problem;  // the message box text when nothing is to be sent; empty when ready
    bool ready() const { return problem.isEmpty(); }
};

// The files of a folder in the BMP tab's file list, in its order: every entry that is not a
// folder, hidden ones included, by name without regard to case. The list shows these, and
// velix and a script's download convert them in the same order.
QStringList folderEntries(const QString& folder);

// Where a download's image file is kept: written into the folder, as the panel and a send do,
// or in memory only, as a render does, which writes nothing but its picture.
enum class ImageFileKept { InFolder, InMemory };

// Converts the entries of folder and reads the image file back as the regular file the
// conversion left (never through a link planted at its name since), no further than its
// records and end marker. A folder without pictures is nothing to send.
FolderDownload prepareDownload(const QString& folder, const QStringList& entries,
                               ImageFileKept kept = ImageFileKept::InFolder);

// What the user is told when a download ended otherwise than done, in the BMP tab's words.
QString downloadEndText(DownloadEnd how);

} // namespace velix::bitmap
