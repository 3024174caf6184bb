// SPDX-License-Identifier: MIT
#include "protocol/ModuleText.h"

#include "base/UiText.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace velix::protocol {

namespace {

// ICU's "CP949" is IBM's code page 949, which differs from the module's (Microsoft's
// unified Hangul code): it lacks the extended syllables and sends a backslash as 0x82.
// "windows-949" is the module's code page.
constexpr const char* kCodePage = "windows-949";

QString withCrLf(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.count(u'\n'));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            out += u'\r';
        out += text[i];
    }
    return out;
}

// The encoder wrote a 0 for each character it could not hold, and the text has no 0 of its
// own (refused before), so the characters before the first 0 are the bytes before it.
QString refusedCharacter(const QString& wire, const QByteArray& bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    QStringDecoder decoder(kCodePage);
    const QString before = decoder.decode(zero < 0 ? bytes : bytes.first(zero));
    const qsizetype at = before.size();
    if (at >= wire.size())
        return wire; // never report a failure as success
    const bool pair =
        wire[at].isHighSurrogate() && at + 1 < wire.size() && wire[at + 1].isLowSurrogate();
    return wire.mid(at, pair ? 2 : 1);
}

// A 0 inside the text of "P" "R" / "D" "R" would end the text there and put the rest on the
// text layer; an ESC would start a command wherever it stands. Either can come with a pasted
// text, and neither is a character the module can show, so such a text is refused whole.
QString firstFramingControl(const QString& text)
{
    for (const QChar c : text) {
        if (c == QChar(0) || c == QChar(0x1B))
            return QString(c);
    }
    return {};
}

} // namespace

ModuleText encodeForModule(const QString& text)
{
    const QString wire = withCrLf(text);
    if (const QString control = firstFramingControl(wire); !control.isEmpty())
        return {{}, control};
    // Stateless: a lone high surrogate at the end is an error, not held back for a next call
    // that never comes.
    QStringEncoder encoder(kCodePage, QStringConverter::Flag::ConvertInvalidToNull |
                                          QStringConverter::Flag::Stateless);
    // encode() converts lazily: the bytes must be taken for the error to show.
    QByteArray bytes = encoder.encode(wire);
    if (!encoder.hasError())
        return {bytes, {}};
    return {{}, refusedCharacter(wire, bytes)};
}

ModuleText encodeCommandText(const QString& text)
{
    ModuleText encoded = encodeForModule(text);
    if (encoded.ok() && encoded.bytes.size() > kMaxCommandTextBytes)
        return {{}, {}, encoded.bytes.size()};
    return encoded;
}

QString ModuleText::reason() const
{
    if (!refused.isEmpty())
        return refusedTextMessage(refused);
    if (tooLong > 0) {
        const QString sentence = base::ui(
            "텍스트가 코드 페이지 949로 %1바이트여서 보내지 않습니다: 모듈은 %2바이트보다 긴 "
            "텍스트를 통째로 버립니다.");
        return sentence.arg(tooLong).arg(kMaxCommandTextBytes);
    }
    return {};
}

QString decodeFromModule(QByteArrayView bytes)
{
    // The decoder keeps a lead byte whose trail byte is missing and would show nothing for
    // it; a closing byte that cannot be a trail byte turns it into a replacement character.
    QStringDecoder decoder(kCodePage);
    const QString text = decoder.decode(bytes.toByteArray() + '\n');
    return text.chopped(1);
}

QString refusedTextMessage(const QString& character)
{
    // An invisible character is named by its code, which the user can look for.
    if (character.size() == 1 && character.front().category() == QChar::Other_Control) {
        const QString code =
            QString::number(character.front().unicode(), 16).toUpper().rightJustified(4, u'0');
        return base::ui("텍스트의 제어 문자 U+%1은(는) 모듈이 글자로 받지 않아 보낼 수 없습니다.")
            .arg(code);
    }
    return base::ui("'%1' 글자는 모듈의 코드 페이지 949에 없어 보낼 수 없습니다.").arg(character);
}

} // namespace velix::protocol
