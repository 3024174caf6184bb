/*
 * Describes each decoded item in one line of text: a command as its two letters, its title, its
 * parameters and its quoted text; plain text quoted with escapes; unknown bytes and dropped
 * commands in upper-case hex. Long byte runs are cut at 16 bytes but keep their full count, and
 * dropped commands also state why they were given up.
 */
#include "ItemLog.h"

#include <ModuleText.h>

#include <QStringList>

namespace velix::emulator {

namespace {

// Enough of a dropped text to recognise it, without a 4 KB log line.
constexpr qsizetype kMaxHexBytes = 16;

QString hex(const QByteArray& bytes)
{
    // For 20 bytes, the first 16 are shown in hex, followed by a note of all 20.
    QString out = QString::fromLatin1(bytes.left(kMaxHexBytes).toHex(' ').toUpper());
    if (bytes.size() > kMaxHexBytes)
        out += QStringLiteral(" … (모두 %1바이트)").arg(bytes.size());
    return out;
}

QString quoted(const QByteArray& bytes)
{
    // The bytes are decoded from the module's code page first, so escaping works on characters,
    // not on bytes.
    const QString text = protocol::decodeFromModule(bytes);
    QString out = QStringLiteral("\"");
    for (QChar ch : text) {
        switch (ch.unicode()) {
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        case u'"':
        case u'\\':
            out += u'\\';
            out += ch;
            break;
        default:
            // Other control characters and DEL become \x with two lower-case hex digits; ESC, for
            // example, gives \x1b.
            if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
                out += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QChar(u'0'));
            else
                out += ch;
        }
    }
    return out + u'"';
}

QString letters(const protocol::CommandSpec& spec)
{
    // Exactly two characters are read from the spec's letters.
    return QString::fromLatin1(spec.letters.data(), 2);
}

QString commandLine(const DecodedItem& item)
{
    // item.command is dereferenced without a check, so Command items must carry their command.
    QStringList parts{letters(*item.command), item.command->title};
    for (int value : item.params)
        parts << QString::number(value);
    // Quoted text is added only for commands whose tail is zero-terminated text.
    if (item.command->tail == protocol::Tail::ZeroTerminatedText)
        parts << quoted(item.text);
    return parts.join(u' ');
}

QString dropLine(const DecodedItem& item)
{
    QString why;
    switch (item.dropReason) {
    case DropReason::TooLong:
        why = QStringLiteral("텍스트가 너무 김");
        break;
    case DropReason::Interrupted:
        why = QStringLiteral("끝의 0 대신 ESC가 옴");
        break;
    // The default branch covers Silence and None alike, and reports both as one second with no
    // next byte.
    default:
        why = QStringLiteral("1초 동안 다음 바이트가 없음");
    }
    const QString what =
        item.command ? QStringLiteral("끝나지 않은 명령 %1 버림").arg(letters(*item.command))
                     : QStringLiteral("끝나지 않은 입력 버림");
    return QStringLiteral("%1 (%2): %3").arg(what, why, hex(item.raw));
}

} // namespace

QString describe(const DecodedItem& item)
{
    switch (item.kind) {
    case ItemKind::Command:
        return commandLine(item);
    case ItemKind::Text:
        return QStringLiteral("텍스트 ") + quoted(item.text);
    case ItemKind::BackSpace:
        return QStringLiteral("백스페이스");
    case ItemKind::Unknown:
        return QStringLiteral("알 수 없는 바이트 ") + hex(item.raw);
    case ItemKind::Dropped:
        return dropLine(item);
    }
    // Reached only for a value outside the enum, which gives an empty description.
    return {};
}

} // namespace velix::emulator
