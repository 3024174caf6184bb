// SPDX-License-Identifier: MIT
#include "protocol/ItemLog.h"

#include "protocol/HexText.h"

#include "protocol/BmpTail.h"
#include "protocol/DownloadReceiver.h"

#include "base/UiText.h"
#include "protocol/ModuleText.h"
#include "protocol/ScriptText.h"

namespace velix::protocol {

namespace {

// Enough of a dropped text to recognise it, without a 4 KB log line.
constexpr qsizetype kMaxHexBytes = 16;

QString hex(const QByteArray& bytes)
{
    // Caps every hex dump in the log at 16 bytes, after which the byte count is given.
    return protocol::hexText(bytes, kMaxHexBytes);
}

QString quoted(const QByteArray& bytes)
{
    // Module bytes are decoded from code page 949 before quoting, so Hangul shows as text.
    return protocol::quoted(protocol::decodeFromModule(bytes));
}

QString letters(const protocol::CommandSpec& spec)
{
    // The two letters that follow ESC, read as Latin-1.
    return QString::fromLatin1(spec.letters.data(), 2);
}

// The parameters in the row's log wording: a value by what it sets, a point as (x,y).
QString paramText(const CommandSpec& spec, const std::vector<int>& values)
{
    // Each arg() fills the lowest-numbered remaining placeholder, so values go in in parameter
    // order. Values beyond the row's parameters are ignored.
    QString text = base::ui(spec.logFormat);
    for (size_t i = 0; i < values.size() && i < spec.params.size(); ++i) {
        const bool flag = spec.params[i].kind == ParamKind::Flag;
        text = text.arg(flag ? (values[i] ? base::ui("켬") : base::ui("끔"))
                             : QString::number(values[i]));
    }
    return text;
}

QString commandLine(const DecodedItem& item)
{
    const CommandSpec& spec = *item.command;
    QString line = describeCommand(spec, item.params);
    // Only a text tail is shown. A BMP tail is reduced to its size.
    if (spec.tail == Tail::ZeroTerminatedText)
        line += u' ' + quoted(item.text);
    if (spec.tail == Tail::BmpFile)
        line += base::ui(", BMP %1바이트").arg(item.data.size());
    return line;
}

QString reasonText(const DecodedItem& item)
{
    switch (item.dropReason) {
    case DropReason::TooLong:
        return base::ui("텍스트가 너무 김");
    case DropReason::Interrupted:
        return base::ui("끝의 0 대신 ESC가 옴");
    case DropReason::NotBmp:
        // The quotes go in as an argument: the translation file keeps no quotes in its keys.
        return base::ui("뒤따른 바이트가 %1으로 시작하지 않음").arg(QStringLiteral("\"BM\""));
    case DropReason::BadSize: {
        // The head, "BM", then the size field.
        const qsizetype at = item.command ? item.command->length() : 0;
        return base::ui("BMP 크기 %1바이트는 받을 수 없음 (%2~%3)")
            .arg(bmpSizeField(QByteArrayView(item.raw).sliced(at)))
            .arg(kMinBmpBytes)
            .arg(kMaxBmpBytes);
    }
    case DropReason::WrongWord:
        return base::ui("%1 대신 다른 바이트가 옴")
            .arg(u'"' + QString::fromLatin1(item.text) + u'"');
    case DropReason::BadCount:
        // Reads the second parameter, where the download receiver puts the block count.
        return base::ui("블록 수 %1은 받을 수 없음 (1~%2)")
            .arg(item.params.at(1))
            .arg(DownloadReceiver::kMaxBlocks);
    case DropReason::Closed:
        return base::ui("가상 단자가 닫힘");
    // Silence, and a None that should not reach here, both fall through to the one-second silence
    // sentence.
    case DropReason::Silence:
    case DropReason::None:
        break;
    }
    return base::ui("1초 동안 다음 바이트가 없음");
}

QString dropLine(const DecodedItem& item)
{
    // A partly read command is named by its letters; otherwise only "input" is named.
    const QString what = item.command
                             ? base::ui("끝나지 않은 명령 %1 버림").arg(letters(*item.command))
                             : base::ui("끝나지 않은 입력 버림");
    // The drop line has the shape "what (reason): hex", and its hex is capped at 16 bytes.
    return QStringLiteral("%1 (%2): %3").arg(what, reasonText(item), hex(item.raw));
}

// One line per step, never one per byte: a block is its number, not its 256 bytes.
QString downloadLine(const DecodedItem& item)
{
    // Any item without exactly two parameters counts as 0 done of 0.
    const int done = item.params.size() == 2 ? item.params[0] : 0;
    const int count = item.params.size() == 2 ? item.params[1] : 0;
    switch (item.step) {
    case DownloadStep::Request:
        return base::ui("다운로드 요청");
    case DownloadStep::Erase:
        return base::ui("다운로드 지우기: 블록 %1개").arg(count);
    case DownloadStep::Block:
        return base::ui("다운로드 블록 %1/%2").arg(done).arg(count);
    case DownloadStep::Done:
        return base::ui("다운로드 끝: 블록 %1개, %2바이트")
            .arg(count)
            .arg(count * protocol::kBlockBytes);
    case DownloadStep::Aborted:
        // A count of 0 means the download stopped before its count was read, so no block tally is
        // given.
        if (count == 0)
            return base::ui("다운로드 중단: %1").arg(reasonText(item));
        return base::ui("다운로드 중단 (블록 %1개 중 %2개 받음): %3")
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
    // Each kind has its own wording; an unlisted value yields an empty line.
    switch (item.kind) {
    case ItemKind::Command:
        return commandLine(item);
    case ItemKind::Text:
        return base::ui("텍스트 %1").arg(quoted(item.text));
    case ItemKind::BackSpace:
        return base::ui("백스페이스");
    case ItemKind::Unknown:
        return base::ui("알 수 없는 바이트 %1").arg(hex(item.raw));
    case ItemKind::Dropped:
        return dropLine(item);
    case ItemKind::Download:
        return downloadLine(item);
    }
    return {};
}

} // namespace

QString describeCommand(const CommandSpec& spec, const std::vector<int>& values)
{
    const QString head = letters(spec) + u' ' + base::ui(spec.title);
    // A command without parameters is just its letters and translated title.
    return spec.params.empty() ? head : head + u' ' + paramText(spec, values);
}

QString describe(const DecodedItem& item)
{
    const QString line = itemLine(item);
    // A module note is appended after an arrow only when there is one.
    return item.note.isEmpty() ? line : line + QStringLiteral(" → ") + item.note;
}

} // namespace velix::protocol
