// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

class QCommandLineParser;

namespace velix::base {

// How the three programs (velix-panel, velix-emulator, velix) start. Their options are read
// first, from the arguments as given and before any application object exists, so that the
// kind of application follows from them (help, version and a wrong option need no window
// system) and a wrong option is reported as one even where there is no display. Once the
// application exists the language is installed and the options are read again, now described
// in that language; a wrong option, help, version or a missing display end the program there,
// each in the same way in all three.
class ProgramStart
{
public:
    // Adds the program's own options to a parser, their descriptions through ui(); help,
    // version and --lang are added for every program.
    using AddOptions = std::function<void(QCommandLineParser&)>;

    // A program with a window leaves Qt's own window options (-platform, -style …) to Qt and
    // lists them under --help-all; one without refuses them as any unknown option.
    enum class WindowOptions { TakenByQt, None };

    ProgramStart(const QString& name, AddOptions programOptions, int argc, char* argv[],
                 WindowOptions windowOptions = WindowOptions::TakenByQt);
    ~ProgramStart();

    // The program is only going to print and end: help, version, a wrong option or language.
    bool printsOnly() const { return m_printsOnly; }
    // One of the program's own options without a value is given, as read before the
    // application exists (false when the options are wrong).
    bool isSet(const QString& option) const;
    // A window system can be reached: the environment names one, or -platform does.
    bool hasDisplay() const;

    // With the application made: the language installed and the options read into parser.
    // The exit status when the program ends here: 0 after help or version; 2 after a wrong
    // option or language, or when the program needs a display and has none (advice: one
    // sentence on what to do instead, marked QT_TRID_NOOP, said in the chosen language).
    // The language is the one --lang names, or else `remembered` when the programs have it,
    // or else Korean.
    std::optional<int> finish(QCommandLineParser& parser, bool needsDisplay, const char* advice,
                              const QString& remembered = QString()) const;

    // The arguments without Qt's own options for the window system (-platform, -style …),
    // which QGuiApplication reads and takes out for itself.
    static QStringList withoutQtOptions(const QStringList& arguments);

private:
    void addOptions(QCommandLineParser& parser) const;
    int refuse(const QCommandLineParser& parser) const;
    void printHelpAll() const;

    QString m_name;
    AddOptions m_addOptions;
    WindowOptions m_windowOptions;
    QStringList m_arguments; // without Qt's own options
    bool m_platformGiven = false;
    std::unique_ptr<QCommandLineParser> m_early;
    bool m_parsed = false;
    bool m_printsOnly = false;
};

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

// A wrong option or value, said the same way by every program: "PROGRAM: what" on standard
// error, then a hint to --help in the chosen language. Returns the exit status, 2.
int refuseOption(const QString& program, const QString& what);

} // namespace velix::base
