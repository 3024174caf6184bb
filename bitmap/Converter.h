// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/DownloadWords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace velix::bitmap {

// What one conversion left behind: the image file's fate, the total, and the texts to show.
struct Conversion
{
    bool ok = false;       // the image file was written whole and renamed into place
    qint32 total = 0;      // the sum of the records' sizes, end marker not counted (valid when ok)
    QString status;        // the status label's text: file lines, then the total line when ok
    QString errorText;     // when !ok: the message box text naming the file that failed
    QStringList converted; // names of the files that became records, in order
};

// Converts the listed entries of folder (file names, in the list's order) into the image file
// kImageFileName in that folder. Entries that are not BMP files, and links, pipes and devices,
// are passed over. The image file is replaced only when every record and the end marker were
// written; on failure, and when no entry was a BMP, the previous image file stays as it was.
// Records of more than limit bytes in all (the module's image memory; other limits are for
// measurements) stop the conversion with the download's size message before the record that would
// pass it is copied.
Conversion convertFolder(const QString& folder, const QStringList& entries,
                         qint64 limit = protocol::kDownloadLimit);

// The same conversion with the image file's bytes kept in memory and no file written, for a
// render that must leave the folder as it found it.
struct ConvertedImage
{
    Conversion conversion;
    QByteArray image; // the records and the end marker, when the conversion is ok
};
ConvertedImage convertInMemory(const QString& folder, const QStringList& entries,
                               qint64 limit = protocol::kDownloadLimit);

// What the converter makes of one file before any conversion: whether it becomes a record, and
// how the module will show it.
struct PictureFacts
{
    int width = 0; // the low halves of the BMP's fields, as the record copies them
    int height = 0;
    int bitsPerDot = 0; // 0 when the header is too short to say
    bool oneBit = false;
    bool inverted = false;  // one bit per dot, the light colour first
    qint64 recordBytes = 0; // what its record adds to the image file
};

// The facts of a file the conversion would take as a picture; nullopt for one it passes over
// (not a BMP, the image file itself, a link, pipe or device, a file that cannot be read).
std::optional<PictureFacts> pictureFacts(const QString& folder, const QString& name);

// The short note after a picture's name, in the status label and the file list: a picture of
// more than one bit per dot shows wrongly, one whose palette puts the light colour first shows
// inverted (the module draws a 0 bit dark); nothing for a picture that shows as it looks.
QString pictureWarning(bool oneBit, bool inverted);

} // namespace velix::bitmap
