// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

class QCommandLineParser;

namespace velix::cli {

// The options of "velix picture" and of "velix convert".
void addPictureOptions(QCommandLineParser& parser);
void addConvertOptions(QCommandLineParser& parser);

// "WxH" as a box of dots within the module's screen, or nothing for another text.
std::optional<QSize> boxOf(const QString& text);

// velix picture IN OUT.bmp: any image Qt reads, fitted into the box (the screen by default)
// keeping its shape, made into dots, written as a one-bit BMP as Paint writes one. Returns
// the exit status: 0, 1 when the image cannot be read or the file written, 2 for a wrong
// option; what went wrong on standard error.
int pictureCommand(const QCommandLineParser& parser, const QStringList& files);

// velix convert FOLDER: the folder's image file written exactly as the panel's conversion
// writes it; the status label's lines and the total on standard output. 0, or 1 with the
// panel's message when the conversion fails (the previous image file then stays).
int convertCommand(const QStringList& folders);

} // namespace velix::cli
