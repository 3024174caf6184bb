// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace velix::protocol {

// The programs speak Korean unless asked otherwise, whatever the system's locale: their users
// know them by their Korean captions. "--lang en" loads the English translation that is built
// into every program. Only what the user reads changes; the bytes sent to the module never do.
class Language
{
public:
    // The value of --lang (as "--lang en" or "--lang=en"), or "ko" when it is not given.
    static QString fromArguments(const QStringList& arguments);
    // Whether the programs speak that language: "ko" or "en".
    static bool has(const QString& code);
    // Loads the translation for code ("ko" needs none) for the whole application, which must
    // exist. False, with the reason in error, for a language the programs do not have.
    static bool install(const QString& code, QString* error);
};

} // namespace velix::protocol
