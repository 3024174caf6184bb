// SPDX-License-Identifier: MIT
#include "cli/ScriptSources.h"

#include "bitmap/ScriptFiles.h"
#include "protocol/UiText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace velix::cli {

namespace {

using protocol::ScriptItem;

struct SourceText
{
    QString text;
    QString folder;
    QString problem;
};

// Standard input is read once; a second "-" finds it at its end, as cat would.
SourceText readSource(const ScriptSource& source)
{
    if (source.kind == ScriptSource::Kind::Line)
        return {source.text, QDir::currentPath(), {}};
    QFile file;
    const bool opened = source.kind == ScriptSource::Kind::StandardInput
                            ? file.open(stdin, QIODevice::ReadOnly)
                            : (file.setFileName(source.text), file.open(QIODevice::ReadOnly));
    if (!opened)
        return {{}, {}, ui("읽을 수 없습니다: %1").arg(file.errorString())};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, {}, ui("읽을 수 없습니다: %1").arg(file.errorString())};
    const QString folder = source.kind == ScriptSource::Kind::File
                               ? QFileInfo(source.text).absolutePath()
                               : QDir::currentPath();
    return {QString::fromUtf8(bytes), folder, {}};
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

CheckedScripts checkScripts(const std::vector<ScriptSource>& sources)
{
    CheckedScripts checked;
    for (const ScriptSource& source : sources) {
        const QString name = sourceName(source);
        const auto fail = [&](int line, const QString& what) {
            checked = {};
            checked.error = line > 0 ? QStringLiteral("%1:%2: %3").arg(name).arg(line).arg(what)
                                     : QStringLiteral("%1: %2").arg(name, what);
            return checked;
        };
        const SourceText read = readSource(source);
        if (!read.problem.isEmpty())
            return fail(0, read.problem);
        protocol::Script script = protocol::parseScript(read.text, read.folder);
        if (script.error)
            return fail(source.lineBase + script.error->line - 1, script.error->message);
        for (ScriptItem& item : script.items) {
            item.line += source.lineBase - 1;
            if (const std::optional<QString> problem = bitmap::scriptItemProblem(item))
                return fail(item.line, *problem);
            checked.places.push_back(QStringLiteral("%1:%2").arg(name).arg(item.line));
            checked.items.push_back(std::move(item));
        }
    }
    return checked;
}

} // namespace velix::cli
