// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/DecodedItem.h"

#include "protocol/ModuleText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The test's own compact view of a decoded item: what a reader of a failure wants to see.
inline QString summary(const velix::protocol::DecodedItem& item)
{
    using velix::protocol::DownloadStep;
    using velix::protocol::ItemKind;
    // Decodes the bytes with decodeFromModule and wraps the result in double quotes.
    const auto quoted = [](const QByteArray& bytes) {
        return u'"' + velix::protocol::decodeFromModule(bytes) + u'"';
    };
    // item.dropReason's integer value indexes this array directly, so it must lie between 0 and 8.
    static const char* reasons[] = {"?",    "silence",    "too long",  "interrupted", "not bmp",
                                    "size", "wrong word", "bad count", "closed"};
    // Computed for every kind, but only the dropped and aborted lines show it.
    const QString reason = QString::fromLatin1(reasons[int(item.dropReason)]);
    // Upper-case hex with a blank between bytes: bytes 0x1b and 0x41 give "1B 41".
    const QString raw = QString::fromLatin1(item.raw.toHex(' ').toUpper());
    // Reads params 0 and 1, so only block, done and aborted steps call it, and those items must
    // carry two values: params {3, 10} give "3/10".
    const auto progress = [&] {
        return QStringLiteral("%1/%2").arg(item.params.at(0)).arg(item.params.at(1));
    };
    switch (item.kind) {
    case ItemKind::Command: {
        // The command's two letters, read as Latin-1, followed below by each parameter in order.
        QStringList parts{QString::fromLatin1(item.command->letters.data(), 2)};
        for (int value : item.params)
            parts << QString::number(value);
        if (item.command->tail == velix::protocol::Tail::ZeroTerminatedText)
            parts << quoted(item.text);
        // A BMP tail is shown only by the byte count of item.data, not by its contents.
        if (item.command->tail == velix::protocol::Tail::BmpFile)
            parts << QStringLiteral("bmp %1").arg(item.data.size());
        return parts.join(u' ');
    }
    case ItemKind::Text:
        return QStringLiteral("text ") + quoted(item.text);
    case ItemKind::BackSpace:
        return QStringLiteral("BS");
    case ItemKind::Unknown:
        return QStringLiteral("unknown ") + raw;
    case ItemKind::Dropped:
        return QStringLiteral("dropped (%1) %2").arg(reason, raw);
    case ItemKind::Download:
        switch (item.step) {
        case DownloadStep::Request:
            return QStringLiteral("request");
        case DownloadStep::Erase:
            // Only the second parameter is shown for an erase.
            return QStringLiteral("erase %1").arg(item.params.at(1));
        case DownloadStep::Block:
            return QStringLiteral("block ") + progress();
        case DownloadStep::Done:
            return QStringLiteral("done ") + progress();
        case DownloadStep::Aborted:
            return QStringLiteral("aborted (%1) ").arg(reason) + progress();
        case DownloadStep::None:
            break;
        }
    }
    // Reached by DownloadStep::None, and by any kind that no case above matches.
    return QStringLiteral("?");
}
