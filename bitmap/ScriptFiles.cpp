// SPDX-License-Identifier: MIT
#include "bitmap/ScriptFiles.h"

#include "base/UiText.h"
#include "bitmap/DirectLoadFile.h"
#include "protocol/ScriptText.h"

#include <QDir>
#include <QFileInfo>

namespace velix::bitmap {

std::optional<QString> scriptItemProblem(const protocol::ScriptItem& item)
{
    using Kind = protocol::ScriptItem::Kind;
    // A script can name a path with a line break or an ESC in it (\x0a, \x1b).
    const QString shown = protocol::shownName(QDir::toNativeSeparators(item.path));
    if (item.kind == Kind::Load) {
        const QString problem = readDirectLoadFile(item.path).problem;
        if (!problem.isEmpty())
            return QStringLiteral("%1: %2").arg(shown, problem);
    }
    if (item.kind == Kind::Download && !QFileInfo(item.path).isDir())
        return base::ui("폴더가 아닙니다: %1").arg(shown);
    return std::nullopt;
}

} // namespace velix::bitmap
