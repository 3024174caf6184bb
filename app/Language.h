#pragma once

#include <QString>
#include <QStringList>

namespace velix::app {

// The panel speaks Korean unless asked otherwise, whatever the system's locale: its users
// know it by its Korean captions. "--lang en" loads the English translation that is built
// into the program. Only what the user reads changes; the bytes sent to the module never do.
class Language
{
public:
    // The value of --lang (as "--lang en" or "--lang=en"), or "ko" when it is not given.
    static QString fromArguments(const QStringList& arguments);
    // Loads the translation for code ("ko" needs none) for the whole application. False,
    // with the reason in error, for a language the panel does not have.
    static bool install(const QString& code, QString* error);
};

} // namespace velix::app
