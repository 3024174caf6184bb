// SPDX-License-Identifier: MIT
#include "protocol/Language.h"

#include "protocol/UiText.h"

#include <QCoreApplication>
#include <QTranslator>

namespace velix::protocol {

// Index 0, the program's own name, is skipped. The last --lang given wins, and a "--lang" with
// nothing after it is ignored.
QString Language::fromArguments(const QStringList& arguments)
{
    QString code = QStringLiteral("ko");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--lang") && i + 1 < arguments.size())
            code = arguments.at(++i);
        else if (a.startsWith(QLatin1String("--lang=")))
            code = a.mid(7);
    }
    return code;
}

bool Language::has(const QString& code)
{
    return code == QLatin1String("ko") || code == QLatin1String("en");
}

bool Language::install(const QString& code, QString* error)
{
    // Korean is the source language, so it loads no translator and always succeeds.
    if (code == QLatin1String("ko"))
        return true;
    // One translator for the life of the program: it is installed once and never removed.
    static QTranslator translator;
    // An unknown code is refused before any load, and a failed load gets the same message. error
    // must point somewhere on both paths.
    if (!has(code) ||
        !translator.load(QStringLiteral(":/translations/velix-panel_%1.qm").arg(code))) {
        *error = ui("지원하지 않는 언어입니다: %1 (ko, en 가운데 하나)").arg(code);
        return false;
    }
    QCoreApplication::installTranslator(&translator);
    return true;
}

} // namespace velix::protocol
