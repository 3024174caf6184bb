// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"

#include <QString>
#include <QStringList>

namespace velix::base {

// The programs speak Korean unless asked otherwise, whatever the system's locale: their users
// know them by their Korean captions. "--lang en" loads the English translation that is built
// into every program. Only what the user reads changes; the bytes sent to the module never do.
class Language
{
public:
    // The value of --lang (as "--lang en" or "--lang=en"), or "ko" when it is not given.
    static QString fromArguments(const QStringList& arguments);
    // True when the arguments name a language for this run.
    static bool namedIn(const QStringList& arguments);
    // The language to start in: the one the arguments name for this run, or else the one
    // remembered from the user's last switch when the programs have it, or else Korean.
    static QString chosen(const QStringList& arguments, const QString& remembered);
    // Whether the programs speak that language: "ko" or "en".
    static bool has(const QString& code);
    // Makes code the language of every text made from now on, Qt's own (buttons of message
    // boxes and file dialogs) included where Qt has a catalogue for it. The application must
    // exist. Fails, saying why, for a language the programs do not have; the language in use
    // then stays.
    static Result<void> install(const QString& code);
    // The language installed last ("ko" before any).
    static QString current();
    // The other language, and its name in that language: what the panel's switch offers.
    static QString other();
    static QString otherName();
};

} // namespace velix::base
