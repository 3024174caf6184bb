#include "protocol/ItemLog.h"

#include "protocol/HexText.h"

#include "protocol/BmpTail.h"
#include "protocol/DownloadReceiver.h"

#include "protocol/ModuleText.h"

#include <QStringList>

namespace velix::protocol {

namespace {

// Enough of a dropped text to recognise it, without a 4 KB log line.
constexpr qsizetype kMaxHexBytes = 16;

QString hex(const QByteArray& bytes)
{
    return protocol::hexText(bytes, kMaxHexBytes);
}

QString quoted(const QByteArray& bytes)
{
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
    return QString::fromLatin1(spec.letters.data(), 2);
}

QString commandLine(const DecodedItem& item)
{
    QStringList parts{letters(*item.command), QString::fromUtf8(item.command->title)};
    for (int value : item.params)
        parts << QString::number(value);
    if (item.command->tail == protocol::Tail::ZeroTerminatedText)
        parts << quoted(item.text);
    if (item.command->tail == protocol::Tail::BmpFile)
        parts << QStringLiteral("(BMP %1바이트)").arg(item.data.size());
    return parts.join(u' ');
}

QString reasonText(const DecodedItem& item)
{
    switch (item.dropReason) {
    case DropReason::TooLong:
        return QStringLiteral("텍스트가 너무 김");
    case DropReason::Interrupted:
        return QStringLiteral("끝의 0 대신 ESC가 옴");
    case DropReason::NotBmp:
        return QStringLiteral("뒤따른 바이트가 \"BM\"으로 시작하지 않음");
    case DropReason::BadSize: {
        // The head, "BM", then the size field.
        const qsizetype at = item.command ? item.command->length() : 0;
        return QStringLiteral("BMP 크기 %1바이트는 받을 수 없음 (%2~%3)")
            .arg(bmpSizeField(QByteArrayView(item.raw).sliced(at)))
            .arg(kMinBmpBytes)
            .arg(kMaxBmpBytes);
    }
    case DropReason::WrongWord:
        return QStringLiteral("\"%1\" 대신 다른 바이트가 옴").arg(QString::fromLatin1(item.text));
    case DropReason::BadCount:
        return QStringLiteral("블록 수 %1은 받을 수 없음 (1~%2)")
            .arg(item.params.at(1))
            .arg(DownloadReceiver::kMaxBlocks);
    case DropReason::Closed:
        return QStringLiteral("가상 단자가 닫힘");
    case DropReason::Silence:
    case DropReason::None:
        break;
    }
    return QStringLiteral("1초 동안 다음 바이트가 없음");
}

QString dropLine(const DecodedItem& item)
{
    const QString what =
        item.command ? QStringLiteral("끝나지 않은 명령 %1 버림").arg(letters(*item.command))
                     : QStringLiteral("끝나지 않은 입력 버림");
    return QStringLiteral("%1 (%2): %3").arg(what, reasonText(item), hex(item.raw));
}

// One line per step, never one per byte: a block is its number, not its 256 bytes.
QString downloadLine(const DecodedItem& item)
{
    const int done = item.params.size() == 2 ? item.params[0] : 0;
    const int count = item.params.size() == 2 ? item.params[1] : 0;
    switch (item.step) {
    case DownloadStep::Request:
        return QStringLiteral("다운로드 요청");
    case DownloadStep::Erase:
        return QStringLiteral("다운로드 지우기: 블록 %1개").arg(count);
    case DownloadStep::Block:
        return QStringLiteral("다운로드 블록 %1/%2").arg(done).arg(count);
    case DownloadStep::Done:
        return QStringLiteral("다운로드 끝: 블록 %1개, %2바이트")
            .arg(count)
            .arg(count * protocol::kBlockBytes);
    case DownloadStep::Aborted:
        if (count == 0)
            return QStringLiteral("다운로드 중단: %1").arg(reasonText(item));
        return QStringLiteral("다운로드 중단 (블록 %1개 중 %2개 받음): %3")
            .arg(count)
            .arg(done)
            .arg(reasonText(item));
    case DownloadStep::None:
        break;
    }
    return {};
}

QString itemLine(const DecodedItem& item)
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
    case ItemKind::Download:
        return downloadLine(item);
    }
    return {};
}

} // namespace

QString describe(const DecodedItem& item)
{
    const QString line = itemLine(item);
    return item.note.isEmpty() ? line : line + QStringLiteral(" → ") + item.note;
}

} // namespace velix::protocol
