#pragma once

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

} // namespace velix
