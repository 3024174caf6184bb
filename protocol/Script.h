// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/CommandTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace velix::protocol {

// One item of a command script (a .velix file: UTF-8, one item a line, "#" starts a comment).
struct ScriptItem
{
    enum class Kind {
        Bytes,    // a command, text, the back-space or raw bytes: written as they are
        Wait,     // a pause of waitMs
        Download, // the folder at path converted, and its image file downloaded
        Load,     // the BMP file at path loaded directly, at values x, y, layer
    };
    Kind kind = Kind::Bytes;
    int line = 0; // counted from 1
    QByteArray bytes;
    // For Bytes that are one command of the table (a query waits for its answer, the rate
    // command moves the port), and for Load ("B" "D").
    const CommandSpec* command = nullptr;
    std::vector<int> values;
    int waitMs = 0;
    QString path; // absolute
};

struct ScriptError
{
    int line = 0;
    QString message;
};

// An error as every reader of scripts words it: "NAME:LINE: what", or "NAME: what" for a
// problem of the file as a whole (line 0).
QString scriptErrorText(const QString& name, const ScriptError& error);

// A script checked whole: all its items, or its first error and nothing else, so that a
// script with an error sends nothing at all.
struct Script
{
    std::vector<ScriptItem> items;
    std::optional<ScriptError> error;
    bool ok() const { return !error; }
};

// The longest pause a script may ask for, in ms: an hour.
inline constexpr int kMaxScriptWaitMs = 3'600'000;

// What a script with an error keeps: nothing, for anything that sends it; or the items of the
// lines before the error, for a preview that draws a script as far as it reads.
enum class ItemsOnError { Dropped, KeptBefore };

// Reads a script. Relative paths are taken from `folder`, the script's own.
Script parseScript(QStringView text, const QString& folder,
                   ItemsOnError onError = ItemsOnError::Dropped);

// The line that writes exactly these bytes: a command of the table with its values, a text
// command with its text, text for the text layer, the back-space, or else "hex". Parsing the
// line gives the same bytes back.
QString printBytes(QByteArrayView bytes);
// The line for a pause, a download or a direct load; paths inside `folder` are written
// relative to it.
QString printWait(int ms);
QString printDownload(const QString& path, const QString& folder);
QString printLoad(const QString& path, int x, int y, int layer, const QString& folder);

// The direct load's place when a load line names none: the BMP tab's fields as they start.
inline constexpr int kLoadX = 0, kLoadY = 0, kLoadLayer = 2;

} // namespace velix::protocol
