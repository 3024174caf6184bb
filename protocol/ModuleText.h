#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace velix::protocol {

// Text on its way to the module, in code page 949, or the character that the code page
// cannot hold (nothing is ever sent as "?").
struct ModuleText
{
    QByteArray bytes;
    QString refused; // the first character that could not be encoded; empty when all could

    bool ok() const { return refused.isEmpty(); }
};

// Encodes text for the module. A line break typed into a field (LF) goes out as CR LF,
// as the module's text layer expects; a CR LF already in the text stays as it is.
ModuleText encodeForModule(const QString& text);

// Decodes bytes the module sent, in code page 949; a lone lead byte at the end shows as
// a replacement character.
QString decodeFromModule(QByteArrayView bytes);

// The sentence about a character that cannot be sent.
QString refusedTextMessage(const QString& character);

} // namespace velix::protocol
