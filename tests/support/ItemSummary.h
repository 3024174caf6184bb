#pragma once

#include "DecodedItem.h"

#include <ModuleText.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

// The test's own compact view of a decoded item: what a reader of a failure wants to see.
inline QString summary(const velix::emulator::DecodedItem& item)
{
    using velix::emulator::ItemKind;
    const auto quoted = [](const QByteArray& bytes) {
        return u'"' + velix::protocol::decodeFromModule(bytes) + u'"';
    };
    const QString raw = QString::fromLatin1(item.raw.toHex(' ').toUpper());
    switch (item.kind) {
    case ItemKind::Command: {
        QStringList parts{QString::fromLatin1(item.command->letters.data(), 2)};
        for (int value : item.params)
            parts << QString::number(value);
        if (item.command->tail == velix::protocol::Tail::ZeroTerminatedText)
            parts << quoted(item.text);
        return parts.join(u' ');
    }
    case ItemKind::Text:
        return QStringLiteral("text ") + quoted(item.text);
    case ItemKind::BackSpace:
        return QStringLiteral("BS");
    case ItemKind::Unknown:
        return QStringLiteral("unknown ") + raw;
    case ItemKind::Dropped: {
        static const char* reasons[] = {"?", "silence", "too long", "interrupted"};
        return QStringLiteral("dropped (%1) %2").arg(reasons[int(item.dropReason)], raw);
    }
    }
    return {};
}
