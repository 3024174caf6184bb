// SPDX-License-Identifier: MIT
#include "bitmap/ScriptFiles.h"

#include "base/UiText.h"
#include "bitmap/DirectLoadFile.h"
#include "protocol/ScriptText.h"

#include <QDir>
#include <QFileInfo>

namespace velix::bitmap {

base::Result<void> checkScriptItem(const protocol::ScriptItem& item)
{
    using Kind = protocol::ScriptItem::Kind;
    // A script can name a path with a line break or an ESC in it (\x0a, \x1b).
    const QString shown = protocol::shownName(QDir::toNativeSeparators(item.path));
    if (item.kind == Kind::Load) {
        if (const base::Result<QByteArray> file = readDirectLoadFile(item.path); !file)
            return base::fail(QStringLiteral("%1: %2").arg(shown, file.error()));
    }
    if (item.kind == Kind::Download && !QFileInfo(item.path).isDir())
        return base::fail(base::ui("폴더가 아닙니다: %1").arg(shown));
    return {};
}

} // namespace velix::bitmap
