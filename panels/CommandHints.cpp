// SPDX-License-Identifier: MIT
#include "panels/CommandHints.h"

#include "base/UiText.h"
#include "protocol/CommandReference.h"
#include "protocol/CommandTable.h"
#include "protocol/Script.h"

#include <QStringList>

namespace velix::panels {

// The command reference's words, so the hints say what `velix commands` says and what a
// script accepts.
std::vector<CommandHint> commandHints()
{
    std::vector<CommandHint> hints;
    // Makes one hint per reference command, keyed by its letters. The line is the letters, two
    // spaces and the title, then ": " and each parameter's name and values, joined by commas.
    for (const protocol::CommandReference& command : protocol::commandReference()) {
        QStringList params;
        for (const protocol::ParamReference& param : command.params)
            params << param.name + u' ' + param.values;
        // A command whose tail is zero-terminated text gets a quoted text placeholder as its last
        // parameter.
        if (protocol::command(command.id).tail == protocol::Tail::ZeroTerminatedText)
            params << QStringLiteral("\"%1\"").arg(base::ui("글자"));
        hints.push_back({command.letters,
                         QStringLiteral("%1  %2%3")
                             .arg(command.letters, command.title,
                                  params.isEmpty()
                                      ? QString()
                                      : QStringLiteral(": ") + params.join(QStringLiteral(", ")))});
    }
    // These are script words that are not module commands, and each hint's key is the word itself.
    const auto keyword = [&](const char* word, const QString& what) {
        hints.push_back({QLatin1String(word), QLatin1String(word) + QStringLiteral("  ") + what});
    };
    keyword("text", base::ui("텍스트 레이어에 글자 (따옴표 안에)"));
    keyword("hex", base::ui("바이트 그대로: 16진수 두 자리씩"));
    keyword("backspace", base::ui("한 글자 지우기"));
    // The wait range comes from the script's own limit, so the hint keeps in step with what a
    // script accepts.
    keyword("wait", base::ui("기다리기: ms 0~%1").arg(protocol::kMaxScriptWaitMs));
    keyword("download", base::ui("폴더의 그림을 이미지 파일로 다운로드 (폴더는 따옴표 안에)"));
    keyword("load", base::ui("BMP 직접 로드: 따옴표 안의 파일, x y layer (없으면 0 0 2)"));
    return hints;
}

} // namespace velix::panels
