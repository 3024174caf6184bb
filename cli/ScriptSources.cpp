// SPDX-License-Identifier: MIT
#include "cli/ScriptSources.h"

#include "base/UiText.h"
#include "bitmap/ScriptFiles.h"
#include "bitmap/ScriptReader.h"

#include <QDir>
#include <QFileInfo>

#include <optional>
#include <unistd.h>

namespace velix::cli {

namespace {

using protocol::ScriptItem;

struct SourceText
{
    bitmap::ScriptText text;
    QString folder; // where its relative paths are taken from
};

// A file may be a pipe (`velix send <(make-script)`), never a device; standard input is read
// whatever it is, and is read once: a second "-" finds it at its end, as cat would. Both stop
// at the panel's size limit.
SourceText readSource(const ScriptSource& source)
{
    switch (source.kind) {
    case ScriptSource::Kind::Line:
        return {source.text, QDir::currentPath()};
    case ScriptSource::Kind::StandardInput:
        return {bitmap::readScriptDescriptor(STDIN_FILENO), QDir::currentPath()};
    case ScriptSource::Kind::File:
        break;
    }
    return {bitmap::readScriptFile(source.text, bitmap::ScriptSource::FileOrPipe),
            QFileInfo(source.text).absolutePath()};
}

} // namespace

QString sourceName(const ScriptSource& source)
{
    switch (source.kind) {
    case ScriptSource::Kind::File:
        return source.text;
    case ScriptSource::Kind::StandardInput:
        return QStringLiteral("-");
    case ScriptSource::Kind::Line:
        return QStringLiteral("-e");
    }
    return {};
}

base::Result<CheckedScripts> checkScripts(const std::vector<ScriptSource>& sources)
{
    CheckedScripts checked;
    for (const ScriptSource& source : sources) {
        const QString name = sourceName(source);
        const auto fail = [&](int line, const QString& what) -> base::Result<CheckedScripts> {
            return base::fail(protocol::scriptErrorText(name, {line, what}));
        };
        const SourceText read = readSource(source);
        if (!read.text)
            return fail(read.text.error().line, read.text.error().message);
        protocol::Script script = protocol::parseScript(*read.text, read.folder);
        if (script.error)
            return fail(source.lineBase + script.error->line - 1, script.error->message);
        for (ScriptItem& item : script.items) {
            item.line += source.lineBase - 1;
            if (const base::Result<void> files = bitmap::checkScriptItem(item); !files)
                return fail(item.line, files.error());
            checked.places.push_back(QStringLiteral("%1:%2").arg(name).arg(item.line));
            checked.items.push_back(std::move(item));
        }
    }
    return checked;
}

} // namespace velix::cli
