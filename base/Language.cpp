// SPDX-License-Identifier: MIT
#include "base/Language.h"

#include "base/UiText.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace velix::base {

namespace {

// Installed for the life of the program and swapped by a switch: our texts, and Qt's own.
struct Translators
{
    QTranslator ours;
    QTranslator qt;
    QString code = QStringLiteral("ko");
};

Translators& translators()
{
    static Translators t;
    return t;
}

} // namespace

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

bool Language::namedIn(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--lang") || a.startsWith(QLatin1String("--lang=")))
            return true;
    }
    return false;
}

QString Language::chosen(const QStringList& arguments, const QString& remembered)
{
    if (namedIn(arguments))
        return fromArguments(arguments);
    return has(remembered) ? remembered : QStringLiteral("ko");
}

bool Language::has(const QString& code)
{
    return code == QLatin1String("ko") || code == QLatin1String("en");
}

Result<void> Language::install(const QString& code)
{
    Translators& t = translators();
    // Our texts are written in Korean; English needs our catalogue. Qt's own texts are
    // written in English; Korean needs Qt's catalogue, when the system has it (a missing
    // one leaves Qt's buttons in English and nothing else changes).
    const bool english = code == QLatin1String("en");
    if (!has(code) ||
        (english && !t.ours.load(QStringLiteral(":/translations/velix-panel_en.qm")))) {
        return fail(ui("지원하지 않는 언어입니다: %1 (ko, en 가운데 하나)").arg(code));
    }
    QCoreApplication::removeTranslator(&t.ours);
    QCoreApplication::removeTranslator(&t.qt);
    if (english)
        QCoreApplication::installTranslator(&t.ours);
    else if (t.qt.load(QStringLiteral("qtbase_ko"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&t.qt);
    t.code = code;
    return {};
}

QString Language::current()
{
    return translators().code;
}

QString Language::other()
{
    return current() == QLatin1String("ko") ? QStringLiteral("en") : QStringLiteral("ko");
}

QString Language::otherName()
{
    return other() == QLatin1String("ko") ? QStringLiteral("한국어") : QStringLiteral("English");
}

} // namespace velix::base
