#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace velix {

// True when one of the arguments is one of these options. The kind of application has to
// be chosen before QCommandLineParser can run: help and version need no window, so they
// work on a machine without a display.
inline bool hasOption(int argc, char* argv[], std::initializer_list<const char*> options)
{
    for (int i = 1; i < argc; ++i) {
        for (const char* option : options) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

inline bool asksForTextOnly(int argc, char* argv[])
{
    return hasOption(argc, argv, {"-h", "--help", "--help-all", "-v", "--version"});
}

// QApplication aborts without a display; the programs say what to do instead.
inline bool hasDisplay()
{
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// One line to stdout or stderr, in UTF-8, out at once: scripts read the programs' output
// line by line.
inline void printLine(FILE* stream, const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace velix
