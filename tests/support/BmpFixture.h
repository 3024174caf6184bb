// SPDX-License-Identifier: MIT
#pragma once

#include "Hex.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

// BMP files as the tests write them, and the few file helpers around them.

// Pixel bytes that differ from byte to byte, so a copy that drops, shifts or reorders shows.
inline QByteArray pixelsOf(int width, int height, int bitsPerPixel = 1)
{
    const int rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    QByteArray pixels(rowBytes * height, Qt::Uninitialized);
    for (int i = 0; i < pixels.size(); ++i)
        pixels[i] = char(i * 37 + 11);
    return pixels;
}

inline QByteArray le32(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A BMP as a paint program saves it: file header, 40-byte information header, a two-colour
// palette (62 bytes in all), padding up to pixelOffset, then the pixel rows padded to 4 bytes.
// sizeField -1 writes the file's real length.
inline QByteArray bmp(int width, int height, int bitsPerPixel = 1, qint64 sizeField = -1,
                      quint32 pixelOffset = 62)
{
    const QByteArray pixels = pixelsOf(width, height, bitsPerPixel);
    const quint32 length = pixelOffset + quint32(pixels.size());
    QByteArray b = "BM" + le32(sizeField < 0 ? length : quint32(sizeField)) + le32(0) +
                   le32(pixelOffset) + le32(40) + le32(quint32(width)) + le32(quint32(height));
    b += char(1) + QByteArray(1, 0) + char(bitsPerPixel) + QByteArray(1, 0); // planes, bit count
    b += le32(0) + le32(quint32(pixels.size())) + le32(2835) + le32(2835) + le32(0) + le32(0);
    b += hex("00000000ffffff00");
    b.append(QByteArray(pixelOffset - b.size(), 0));
    return b + pixels;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An image file as the download sends it: 256-byte blocks, the last filled with FF, each
// followed by "WritE".
inline QByteArray blocksOf(QByteArray file, int blocks)
{
    file.append(blocks * 256 - file.size(), char(0xFF));
    QByteArray wire;
    for (int k = 0; k < blocks; ++k)
        wire += file.mid(k * 256, 256) + "WritE";
    return wire;
}
