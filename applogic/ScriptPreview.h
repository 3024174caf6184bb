// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

namespace velix::applogic {

// A script being written, as the screen editor hands it over to be drawn.
struct PreviewRequest
{
    QString text;
    QString folder;   // where its relative paths are read from: the file's own folder
    QString name;     // the file as messages name it
    int markLine = 0; // the line (from 1) whose figure is marked; 0 for none
};

// The module's screen after a script, as far as the script reads.
struct ScriptPreview
{
    // As velix render draws it: 320 x 240 grey, the snapshot's levels.
    QImage screen;
    // The dots the marked line changed, 255 in a grey image of the screen's size; null when
    // the line draws nothing (a comment, a blank line, one past an error).
    QImage marks;
    // The first line that does not read, or whose file or folder the module could not take
    // (0 when there is none), and the message velix send gives for it: "NAME:LINE: what".
    int errorLine = 0;
    QString error;
};

// Draws the script with the module model up to the line before its first error. Nothing is
// sent and nothing is written: a download's folder is converted in memory. Safe to call from
// a worker thread.
ScriptPreview drawPreview(const PreviewRequest& request);

} // namespace velix::applogic
