// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace velix::protocol {

// The longest text of "P" "R" / "D" "R" the module keeps; it drops a longer one whole, up to
// its closing 0.
inline constexpr qsizetype kMaxCommandTextBytes = 4096;

// Text on its way to the module, in code page 949, or why it cannot go: the character that
// the code page cannot hold (nothing is ever sent as "?"), or its length.
struct ModuleText
{
    QByteArray bytes;
    QString refused;       // the first character that could not be encoded; empty when all could
    qsizetype tooLong = 0; // the bytes of a text longer than the module keeps; 0 when it fits

    bool ok() const { return refused.isEmpty() && tooLong == 0; }
    // The sentence that says why the text is not sent; empty when it can be.
    QString reason() const;
};

// Encodes text for the module. A line break typed into a field (LF) goes out as CR LF,
// as the module's text layer expects; a CR LF already in the text stays as it is.
ModuleText encodeForModule(const QString& text);

// Encodes the text of "P" "R" / "D" "R" as encodeForModule does, and refuses one longer than
// kMaxCommandTextBytes, which the module would drop whole.
ModuleText encodeCommandText(const QString& text);

// Decodes bytes the module sent, in code page 949; a lone lead byte at the end shows as
// a replacement character.
QString decodeFromModule(QByteArrayView bytes);

// The sentence about a character that cannot be sent.
QString refusedTextMessage(const QString& character);

} // namespace velix::protocol
