// SPDX-License-Identifier: MIT
#include "protocol/CommandReference.h"

#include "base/UiText.h"
#include "protocol/BaudRates.h"
#include "protocol/Script.h"

#include <algorithm>

namespace velix::protocol {

namespace {

ParamReference paramOf(const CommandSpec& row, const ParamSpec& param)
{
    // `only` starts empty and `values` is set below; the range stays the row's own.
    ParamReference reference{QString::fromLatin1(param.name), param.range(), {}, {}};
    // A script takes only the rates the port can follow (Script.cpp refuses the others).
    if (row.id == CommandId::BaudRate) {
        // For the baud rate, only the selectable indices are listed, and the words become the
        // "index=rate" list instead of the plain range.
        for (const BaudOption& option : kBaudOptions) {
            if (option.selectable)
                reference.only.push_back(option.index);
        }
        reference.values = selectableRates();
        return reference;
    }
    // Every other parameter reads as its range's low and high ends.
    reference.values = base::ui("%1부터 %2까지").arg(reference.range.lo).arg(reference.range.hi);
    return reference;
}

QString tailOf(const CommandSpec& row)
{
    switch (row.tail) {
    case Tail::None:
        return {};
    case Tail::ZeroTerminatedText:
        return base::ui("따옴표로 싼 텍스트 하나, 코드 페이지 949로 보내고 0 바이트로 닫습니다");
    case Tail::BmpFile:
        return base::ui("BMP 파일 하나; 스크립트는 load 줄로 보냅니다 (X Y 레이어가 없으면 "
                        "%1 %2 %3)")
            .arg(kLoadX)
            .arg(kLoadY)
            .arg(kLoadLayer);
    }
    // This is reached only by a value outside the enumerators.
    return {};
}

QString answerOf(const CommandSpec& row)
{
    switch (row.answer.kind) {
    case AnswerKind::None:
        return {};
    case AnswerKind::FreeSpace:
        return base::ui("%1바이트: 모듈 수신 버퍼의 빈 바이트 수, 낮은 바이트 먼저")
            .arg(row.answer.bytes);
    case AnswerKind::Identify:
        return base::ui("%1바이트: 모듈의 식별 (이름 글자와 버전)").arg(row.answer.bytes);
    }
    // This is reached only by a value outside the enumerators.
    return {};
}

} // namespace

CommandReference referenceOf(const CommandSpec& row)
{
    // The initializers follow the field order of CommandReference, with params left empty and
    // filled below. The letters array has no terminating zero, so its length of 2 is given.
    CommandReference reference{row.id,
                               QString::fromLatin1(row.letters.data(), 2),
                               base::ui(row.title),
                               {},
                               tailOf(row),
                               answerOf(row),
                               QString::fromUtf8(row.example)};
    for (const ParamSpec& param : row.params)
        reference.params.push_back(paramOf(row, param));
    return reference;
}

std::vector<CommandReference> commandReference()
{
    std::vector<CommandReference> all;
    for (const CommandSpec& row : commandTable())
        all.push_back(referenceOf(row));
    return all;
}

QString formatCommand(const CommandReference& command)
{
    const QString indent = QStringLiteral("    ");
    QString text = command.letters + QStringLiteral("  ") + command.title + u'\n';
    qsizetype width = 0;
    // The longest name sets the column. With "x" and "layer", the width is 5 and every name is
    // padded to 7, so all the values start in one column.
    for (const ParamReference& param : command.params)
        width = std::max(width, param.name.size());
    for (const ParamReference& param : command.params)
        text += indent + param.name.leftJustified(width + 2) + param.values + u'\n';
    if (!command.tail.isEmpty())
        text += indent + base::ui("이어서: %1").arg(command.tail) + u'\n';
    if (!command.answer.isEmpty())
        text += indent + base::ui("답: %1").arg(command.answer) + u'\n';
    // The example line is always written, even when the example is empty.
    return text + indent + base::ui("예: %1").arg(command.example) + u'\n';
}

} // namespace velix::protocol
