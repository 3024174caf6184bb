// SPDX-License-Identifier: MIT
// How the three programs start, run as a user runs them: a wrong option is reported as one,
// in the same form by all three, with or without a display; a missing display is said after the
// options are read, in the chosen language; the emulator's help and --log speak English
// with --lang en.
#include "HelpOptions.h"
#include "Hex.h"
#include "base/ProgramStart.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

// Registers QProcessEnvironment with the meta-type system so that it can be held in a QVariant, as
// QTest data columns require.
Q_DECLARE_METATYPE(QProcessEnvironment)

namespace {

// Result of one child run. status stays -1 when the child timed out or did not exit normally; out
// and err are decoded as UTF-8.
struct Run
{
    int status = -1;
    QString out;
    QString err;
};

// The environment of the tests, with a display (offscreen) or with none at all.
QProcessEnvironment environment(bool display)
{
    // Starts from the test's own environment and removes every variable that could point Qt at a
    // screen. With display set, the offscreen platform supplies one without a real screen.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    if (display)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Waits at most 30 s. On timeout the child is killed and waited for, and err holds "did not
// finish" with status -1, so the caller's comparisons fail in a visible way.
Run run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(30'000)) {
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("did not finish");
        return result;
    }
    // A crash gives -1 instead of an exit code, which would mean nothing after an abnormal exit.
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// The paths come from build-time macros. Any name other than velix and velix-panel maps to the
// emulator.
QString programPath(const QString& name)
{
    if (name == u"velix")
        return QStringLiteral(VELIX_CLI);
    return name == u"velix-panel" ? QStringLiteral(VELIX_PANEL) : QStringLiteral(VELIX_EMULATOR);
}

// U+AC00 to U+D7A3 are the precomposed Hangul syllables, so any Korean word counts. The expression
// is static, so it is compiled once.
bool hasHangul(const QString& text)
{
    static const QRegularExpression hangul(QStringLiteral("[\\x{AC00}-\\x{D7A3}]"));
    return text.contains(hangul);
}

} // namespace

class TestProgramStart : public QObject
{
    Q_OBJECT
private slots:
    void refusedBeforeStart_data();
    void refusedBeforeStart();
    void helpWithoutDisplay_data();
    void helpWithoutDisplay();
    void eachCommandItsOwnHelp_data();
    void eachCommandItsOwnHelp();
    void helpAllListsQtWindowOptions_data();
    void helpAllListsQtWindowOptions();
    void qtOptionsAreLeftToQt_data();
    void qtOptionsAreLeftToQt();
    void emulatorLogsInEnglish_data();
    void emulatorLogsInEnglish();
};

// err holds the whole expected stderr, with %1 filled in by refusedBeforeStart with the program's
// short name.
void TestProgramStart::refusedBeforeStart_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err"); // the whole of standard error; %1 is the program
    QTest::addColumn<bool>("alsoWithDisplay");
    // The hint follows --lang: Korean by default and English with en. The row with --lang=en after
    // the bad option shows that all options are read before the fault is reported.
    const QString hintKo = QStringLiteral("옵션은 %1 --help 로 볼 수 있습니다.\n");
    const QString hintEn = QStringLiteral("Try '%1 --help' for the options.\n");
    const QString unknown = QStringLiteral("%1: unknown option '--x'\n");
    // The same rows are used for all three programs, so all three must report these faults word
    // for word alike.
    for (const char* program : {"velix-panel", "velix-emulator", "velix"}) {
        QTest::addRow("%s --x", program)
            << program << QStringList{"--x"} << unknown + hintKo << true;
        QTest::addRow("%s --lang en --x", program)
            << program << QStringList{"--lang", "en", "--x"} << unknown + hintEn << true;
        QTest::addRow("%s --x=3 --lang=en", program)
            << program << QStringList{"--x=3", "--lang=en"} << unknown + hintEn << true;
        QTest::addRow("%s -q", program)
            << program << QStringList{"-q"} << QStringLiteral("%1: unknown option '-q'\n") + hintKo
            << true;
        QTest::addRow("%s --lang fr", program)
            << program << QStringList{"--lang", "fr"}
            << QStringLiteral("%1: 지원하지 않는 언어입니다: fr (ko, en 가운데 하나)\n") + hintKo
            << true;
        // Qt's own words, in Korean from Qt's catalogue.
        QTest::addRow("%s --lang without a value", program)
            << program << QStringList{"--lang"}
            << QStringLiteral("%1: '--lang' 다음에 값이 없음.\n") + hintKo << true;
    }
    // --headless does not change how an unknown option is reported.
    QTest::newRow("emulator --headless --x")
        << "velix-emulator" << QStringList{"--headless", "--x"} << unknown + hintKo << true;
    // The window's scale as velix render takes it; the fault values in the same form.
    for (const char* scale : {"99", "0", "abc", "1.5"})
        QTest::addRow("emulator --scale %s", scale)
            << "velix-emulator" << QStringList{"--headless", "--scale", scale}
            << QStringLiteral("%1: --scale %2: 1부터 8까지의 정수여야 합니다\n").arg("%1", scale) +
                   hintKo
            << true;
    // In the loop above, arg("%1", scale) replaces %1 with the literal "%1" and %2 with the value,
    // so %1 is left for the program's name. This row is the English form of the same fault.
    QTest::newRow("emulator --lang en --scale 9")
        << "velix-emulator" << QStringList{"--headless", "--lang", "en", "--scale", "9"}
        << QStringLiteral("%1: --scale 9: must be a whole number from 1 to 8\n") + hintEn << true;
    // --beside takes a pixel count from 0 to 16384, and a non-number is refused in the same form.
    QTest::newRow("emulator --beside abc")
        << "velix-emulator" << QStringList{"--headless", "--beside", "abc"}
        << QStringLiteral("%1: --beside abc: 0부터 16384까지의 정수(화소)여야 합니다\n") + hintKo
        << true;
    // -5 is read as the value of --delay-ms, not as an option, and is refused for being out of
    // range.
    QTest::newRow("emulator --delay-ms -5")
        << "velix-emulator" << QStringList{"--headless", "--delay-ms", "-5"}
        << QStringLiteral("%1: --delay-ms 에는 0~600000 밀리초 을(를) 주십시오.\n") + hintKo
        << true;
    // velix has no window: Qt's window options are as unknown to it as any other.
    QTest::newRow("velix -style") << "velix" << QStringList{"-style",    "fusion", "send",
                                                            "--dry-run", "-e",     "CL 0"}
                                  << QStringLiteral("%1: unknown option '-style'\n") + hintKo
                                  << true;
    // velix knows each command's own options only.
    QTest::newRow("velix send --x")
        << "velix" << QStringList{"send", "--x", "a.velix"} << unknown + hintKo << true;
    // render does not have send's --port, so it is reported as unknown.
    QTest::newRow("velix render --port")
        << "velix" << QStringList{"render", "--port", "x", "a.velix"}
        << QStringLiteral("%1: unknown option '--port'\n") + hintKo << true;
    // An unknown command is reported like an unknown option, here in English because of the
    // earlier --lang en.
    QTest::newRow("velix frob") << "velix" << QStringList{"--lang", "en", "frob"}
                                << QStringLiteral("%1: unknown command 'frob'\n") + hintEn << true;
    // Options that are right but no display to show the window on.
    QTest::newRow("panel, no display")
        << "velix-panel" << QStringList{}
        << QStringLiteral("%1: 화면을 찾을 수 없습니다. 창이 있는 데스크톱에서 실행하십시오.\n")
        << false;
    // Only without a display, since with one these arguments would start the program; the port
    // option is accepted before the display is found missing.
    QTest::newRow("panel, no display, en")
        << "velix-panel" << QStringList{"--lang", "en", "--port", "/dev/null"}
        << QStringLiteral("%1: no display found. Run it on a desktop with windows.\n") << false;
    // The emulator's hint suggests --headless, and --log is read without fault first.
    QTest::newRow("emulator, no display")
        << "velix-emulator" << QStringList{"--log"}
        << QStringLiteral("%1: 화면을 찾을 수 없습니다. 창 없이 쓰려면 --headless 를 "
                          "붙이십시오.\n")
        << false;
    QTest::newRow("emulator, no display, en")
        << "velix-emulator" << QStringList{"--lang=en"}
        << QStringLiteral("%1: no display found. Add --headless to run it without a window.\n")
        << false;
}

// Each refusal ends with status 2 before anything starts; a wrong option is reported as one
// whether or not there is a display.
void TestProgramStart::refusedBeforeStart()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    QFETCH(bool, alsoWithDisplay);
    // Always runs without a display, then again on offscreen when the row allows, so a fault is
    // reported the same way either way.
    for (const bool display : {false, true}) {
        if (display && !alsoWithDisplay)
            continue;
        const Run r = run(programPath(program), arguments, environment(display));
        // The program is started by its full path, yet the message names it by its short name.
        QCOMPARE(r.err, err.arg(program));
        // Status 2 for every refusal, with nothing on stdout.
        QCOMPARE(r.status, 2);
        QCOMPARE(r.out, QString());
    }
}

// line must equal one whole line of stdout; english says whether the output must be free of
// Hangul.
void TestProgramStart::helpWithoutDisplay_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line"); // one line the output must have
    QTest::addColumn<bool>("english");
    QTest::newRow("panel --help") << "velix-panel" << QStringList{"--help"}
                                  << "VELIX 그래픽 LCD 모듈 제어판" << false;
    QTest::newRow("panel --lang en --help")
        << "velix-panel" << QStringList{"--lang", "en", "--help"}
        << "Control panel for the VELIX graphic LCD module" << true;
    QTest::newRow("emulator --help")
        << "velix-emulator" << QStringList{"--help"}
        << "가상 VELIX 모듈. 첫 줄에 패널이 열 가상 단자의 경로를 씁니다." << false;
    QTest::newRow("emulator --lang en --help")
        << "velix-emulator" << QStringList{"--lang", "en", "--help"}
        << "A virtual VELIX module. The first line is the path of the pseudo-terminal for the "
           "panel to open."
        << true;
    QTest::newRow("velix send --lang en --help")
        << "velix" << QStringList{"send", "--lang", "en", "--help"}
        << "  --dry-run             Open no port; write the bytes of each item in hex, one" << true;
    // VELIX_VERSION is a string literal joined to "velix " at compile time.
    QTest::newRow("velix --version")
        << "velix" << QStringList{"--version"} << "velix " VELIX_VERSION << true;
    QTest::newRow("emulator --version")
        << "velix-emulator" << QStringList{"--version"} << "velix-emulator " VELIX_VERSION << true;
    QTest::newRow("panel --version names the licence")
        << "velix-panel" << QStringList{"--version"} << "License: MIT" << true;
}

// Help and version need no display; in English not a word of Korean is left.
void TestProgramStart::helpWithoutDisplay()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    QFETCH(bool, english);
    // Runs with no display at all, so help and version must not need one.
    const Run r = run(programPath(program), arguments, environment(false));
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QString());
    // Splitting on newlines makes the match a whole line, not a substring.
    QVERIFY2(r.out.split(u'\n').contains(line), qPrintable(r.out));
    QCOMPARE(hasHangul(r.out), !english);
}

void TestProgramStart::eachCommandItsOwnHelp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("options"); // all the options the help lists
    QTest::addColumn<QStringList>("words");   // words it must have
    QTest::addColumn<QStringList>("absent");  // words of the other commands it must not have
    // Options that every help lists, whatever the command.
    const QStringList common{"-h", "--help", "--help-all", "-v", "--version", "--lang"};
    // The overview names each command on an indented line and none of the command options listed
    // last.
    QTest::newRow("velix --help") << QStringList{"--help"} << common
                                  << QStringList{"velix [options] COMMAND",
                                                 "  send ",
                                                 "  render ",
                                                 "  picture ",
                                                 "  convert ",
                                                 "  commands ",
                                                 "velix COMMAND --help"}
                                  << QStringList{"--port", "--scale", "OUT.bmp"};
    QTest::newRow("send") << QStringList{"send", "--help"}
                          << common +
                                 QStringList{"--port", "--report",  "--junit", "--wait-for-ports",
                                             "--baud", "--dry-run", "-e"}
                          << QStringList{"velix [options] send [FILE|-]...", "velix --help"}
                          << QStringList{"render", "picture", "convert", "OUT.png", "--scale"};
    QTest::newRow("render") << QStringList{"render", "--help"}
                            << common + QStringList{"-o", "--scale"}
                            << QStringList{"velix [options] render FILE..."}
                            << QStringList{"send", "picture", "convert", "--port"};
    QTest::newRow("picture") << QStringList{"picture", "--help"}
                             << common +
                                    QStringList{"--size", "--threshold", "--dither", "--invert"}
                             << QStringList{"velix [options] picture IN OUT.bmp"}
                             << QStringList{"send", "render", "convert", "--port"};
    QTest::newRow("convert") << QStringList{"convert", "--help"} << common
                             << QStringList{"velix [options] convert FOLDER"}
                             << QStringList{"send", "render", "picture", "--port"};
    QTest::newRow("commands") << QStringList{"commands", "--help"}
                              << common + QStringList{"--format"}
                              << QStringList{"velix [options] commands [LETTERS...]"}
                              << QStringList{"send", "render", "picture", "convert", "--port"};
}

// velix --help gives the overview of the commands; each command's --help its own usage and
// options and nothing of the others', as git and apt do.
void TestProgramStart::eachCommandItsOwnHelp()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, options);
    QFETCH(QStringList, words);
    QFETCH(QStringList, absent);
    // --lang en comes before the command, so the language is read at the top level.
    const Run r = run(programPath(QStringLiteral("velix")), QStringList{"--lang", "en"} + arguments,
                      environment(false));
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QString());
    // The usage line names the program as it was started; the test names it by its path.
    const QString help = QString(r.out).replace(QStringLiteral(VELIX_CLI), QStringLiteral("velix"));
    // Both lists are sorted, so only which options appear, and how often, has to match the row.
    QStringList listed = helpOptions(help);
    listed.sort();
    options.sort();
    QCOMPARE(listed, options);
    for (const QString& word : words)
        QVERIFY2(help.contains(word), qPrintable(word + QStringLiteral(" not in:\n") + help));
    for (const QString& word : absent)
        QVERIFY2(!help.contains(word), qPrintable(word + QStringLiteral(" in:\n") + help));
}

void TestProgramStart::helpAllListsQtWindowOptions_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("window");
    QTest::newRow("panel") << "velix-panel" << QStringList{"--help-all"} << true;
    QTest::newRow("emulator, en") << "velix-emulator" << QStringList{"--lang", "en", "--help-all"}
                                  << true;
    QTest::newRow("velix") << "velix" << QStringList{"--help-all"} << false;
    QTest::newRow("velix send") << "velix" << QStringList{"send", "--help-all"} << false;
}

// --help-all is --help with Qt's window options after the program's own (the manual pages
// say so), without a display; velix has no window, so its --help-all is its --help.
void TestProgramStart::helpAllListsQtWindowOptions()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(bool, window);
    const Run all = run(programPath(program), arguments, environment(false));
    QCOMPARE(all.status, 0);
    QCOMPARE(all.err, QString());
    // Builds the plain help arguments by swapping --help-all for --help in the same position,
    // keeping --lang and the command.
    QStringList help = arguments;
    help.replace(help.indexOf(QStringLiteral("--help-all")), QStringLiteral("--help"));
    const Run plain = run(programPath(program), help, environment(false));
    // For velix the two outputs must be byte for byte the same.
    if (!window) {
        QCOMPARE(all.out, plain.out);
        return;
    }
    const QStringList own = helpOptions(plain.out);
    // The first options of --help-all must be --help's own, in the same order, so Qt's come after
    // them.
    QCOMPARE(helpOptions(all.out).mid(0, own.size()), own);
    const QStringList added = helpOptions(all.out).mid(own.size());
    for (const char* option : {"--platform", "--style", "--qwindowgeometry", "--reverse"})
        QVERIFY2(added.contains(QLatin1String(option)), qPrintable(all.out));
    // The language check uses whether en was given: Korean output must have Hangul and English
    // none.
    QCOMPARE(hasHangul(all.out), !arguments.contains(QStringLiteral("en")));
}

// The first argument is the program's name, as in argv.
void TestProgramStart::qtOptionsAreLeftToQt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("none") << QStringList{"p", "--port", "x"} << QStringList{"p", "--port", "x"};
    // -style and --platform are removed together with their values, and --lang en between them is
    // kept.
    QTest::newRow("with values") << QStringList{"p",  "-style",     "fusion", "--lang",
                                                "en", "--platform", "xcb"}
                                 << QStringList{"p", "--lang", "en"};
    // -reverse takes no value, so the argument after it stays.
    QTest::newRow("without a value, the next argument kept")
        << QStringList{"p", "-reverse", "--log"} << QStringList{"p", "--log"};
    // A trailing -style with no value after it is left in place.
    QTest::newRow("last, without its value")
        << QStringList{"p", "--port", "-style"} << QStringList{"p", "--port", "-style"};
    // The program name is never removed, even when it looks like a Qt option.
    QTest::newRow("the program's own name") << QStringList{"-style"} << QStringList{"-style"};
}

// QGuiApplication takes its own options out of the arguments; the early reading, before it
// exists, must not call them unknown, nor eat an option of ours.
void TestProgramStart::qtOptionsAreLeftToQt()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, kept);
    QCOMPARE(velix::base::ProgramStart::withoutQtOptions(arguments), kept);
}

// Each row gives fault options for the emulator, bytes written to its terminal, and the expected
// start of each log line.
void TestProgramStart::emulatorLogsInEnglish_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines"); // the --log lines, each up to where it may vary
    // Backlight on, an image that is not there, the buffer query (answered wrongly on purpose).
    QTest::newRow("answers and a wrong one")
        << QStringList{"--wrong-answer", "1"}
        << hex("1b424c01") + hex("1b4250320032000200") + hex("1b5246")
        << QStringList{"BL Backlight on",
                       "BP Show BMP (50,50) number 2, layer 0 → no image 2 (0 images stored)",
                       "RF ask free buffer → fault on purpose: wrong answer ff ef"};
    // With --silent-after 0 the module gives no answer from the first request on.
    QTest::newRow("no answer") << QStringList{"--silent-after", "0"} << hex("1b4944")
                               << QStringList{"ID ask ID → fault on purpose: no answer"};
    QTest::newRow("late") << QStringList{"--delay-ms", "5"} << hex("1b5246")
                          << QStringList{"RF ask free buffer → fault on purpose: answer 5 ms late"};
    // The garbled answer's bytes vary, so only the text up to the space is compared.
    QTest::newRow("garbled") << QStringList{"--corrupt", "1"} << hex("1b5246")
                             << QStringList{
                                    "RF ask free buffer → fault on purpose: garbled answer "};
    // A download of one block, the line hung up when it is in.
    QTest::newRow("hung up") << QStringList{"--hang-up-at-block", "1"}
                             << hex("1b") + "VEwtvglum" + hex("0100") + "ErasE" +
                                    QByteArray(256, '\xff') + "WritE"
                             << QStringList{"download request",
                                            "download erase: block count 1 → image memory erased",
                                            "download block 1/1 → fault on purpose: line hung up"};
}

// The emulator on its pseudo-terminal with --lang en: every --log line in English, the
// module's answers and the faults' notes included, and its messages too.
void TestProgramStart::emulatorLogsInEnglish()
{
    QFETCH(QStringList, faults);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    // XDG_RUNTIME_DIR points at a fresh temporary directory removed with the test, so anything the
    // emulator puts there stays out of the user's own.
    QTemporaryDir runtime;
    QProcessEnvironment env = environment(false);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess emulator;
    emulator.setProcessEnvironment(env);
    emulator.start(QStringLiteral(VELIX_EMULATOR),
                   QStringList{"--headless", "--no-pacing", "--log", "--lang", "en"} + faults);
    QVERIFY(emulator.waitForStarted());
    // The first stdout line is the path of the pseudo-terminal, as the emulator's help says.
    QTRY_VERIFY_WITH_TIMEOUT(emulator.canReadLine(), 10000);
    const QByteArray pty = emulator.readLine().trimmed();
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal.
    const int fd = ::open(pty.constData(), O_RDWR | O_NOCTTY);
    QVERIFY2(fd >= 0, pty.constData());
    // All the bytes are written in one call, and the call must report every one written.
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));

    QStringList logged;
    // The lambda runs on each poll and drains all whole lines read so far, until there are at
    // least as many as expected.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            while (emulator.canReadLine())
                logged << QString::fromUtf8(emulator.readLine()).trimmed();
            return logged.size() >= lines.size();
        }(),
        10000);
    ::close(fd);
    // After terminate the emulator must still exit with code 0, which is checked below.
    emulator.terminate();
    QVERIFY(emulator.waitForFinished());
    // The count must match exactly, so no extra log line is allowed.
    QCOMPARE(logged.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QVERIFY2(logged.at(i).startsWith(lines.at(i)), qPrintable(logged.at(i)));
    // Output left after the exit and everything on stderr are added, so messages printed on
    // shutdown must be in English too.
    const QString said = logged.join(u'\n') + QString::fromUtf8(emulator.readAll()) +
                         QString::fromUtf8(emulator.readAllStandardError());
    QVERIFY2(!hasHangul(said), qPrintable(said));
    QCOMPARE(emulator.exitCode(), 0);
}

// QTEST_GUILESS_MAIN uses a QCoreApplication, so this test itself needs no display.
QTEST_GUILESS_MAIN(TestProgramStart)
#include "test_program_start.moc"
