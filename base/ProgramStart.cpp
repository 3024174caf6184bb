// SPDX-License-Identifier: MIT
#include "base/ProgramStart.h"

#include "base/Language.h"
#include "base/UiText.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <utility>

namespace velix::base {

namespace {

const QString kLang = QStringLiteral("lang");

struct QtOption
{
    const char* name;
    const char* value; // its value's name in the help; null when it takes none
    const char* what;  // marked for translation
    bool takesValue() const { return value != nullptr; }
};

// What QGuiApplication and QApplication read from the command line (with one dash or two).
constexpr QtOption kQtOptions[] = {
    {"platform", "NAME[:OPTIONS]",
     QT_TRID_NOOP("Qt: 창 시스템 플러그인 (xcb, wayland, offscreen 등).")},
    {"platformpluginpath", "PATH", QT_TRID_NOOP("Qt: 창 시스템 플러그인을 찾을 폴더.")},
    {"platformtheme", "THEME", QT_TRID_NOOP("Qt: 데스크톱 테마.")},
    {"plugin", "PLUGIN", QT_TRID_NOOP("Qt: 더 읽어 들일 입력 장치 플러그인.")},
    {"qwindowgeometry", "WxH+X+Y", QT_TRID_NOOP("Qt: 첫 창의 크기와 위치.")},
    {"qwindowicon", "ICON", QT_TRID_NOOP("Qt: 창의 아이콘.")},
    {"qwindowtitle", "TITLE", QT_TRID_NOOP("Qt: 첫 창의 제목.")},
    {"session", "ID", QT_TRID_NOOP("Qt: 세션 관리자가 되살리는 세션.")},
    {"style", "STYLE", QT_TRID_NOOP("Qt: 위젯 스타일 (Fusion 등).")},
    {"stylesheet", "FILE", QT_TRID_NOOP("Qt: 위젯에 입힐 스타일 시트 파일.")},
    {"display", "DISPLAY", QT_TRID_NOOP("Qt (xcb): 창을 열 X 디스플레이.")},
    {"geometry", "WxH+X+Y", QT_TRID_NOOP("Qt (xcb): --qwindowgeometry 와 같습니다.")},
    {"reverse", nullptr, QT_TRID_NOOP("Qt: 오른쪽에서 왼쪽으로 배치합니다.")},
    {"widgetcount", nullptr, QT_TRID_NOOP("Qt: 끝날 때 남은 위젯의 수를 씁니다 (디버깅).")},
    {"nograb", nullptr, QT_TRID_NOOP("Qt (xcb): 마우스와 키보드를 붙잡지 않습니다 (디버깅).")},
    {"dograb", nullptr, QT_TRID_NOOP("Qt (xcb): 디버거 아래에서도 붙잡습니다 (디버깅).")},
    {"sync", nullptr, QT_TRID_NOOP("Qt (xcb): X 서버와 동기로 주고받습니다 (디버깅).")},
};

const QtOption* qtOption(const QString& argument)
{
    if (!argument.startsWith(u'-'))
        return nullptr;
    const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    for (const QtOption& option : kQtOptions) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// An unknown option as it was typed: "--x" for the parser's "x" when given so, and "-style"
// for the parser's "s" (it reads one dash as letters run together).
QString asTyped(const QString& name, const QStringList& arguments)
{
    const QString longForm = QStringLiteral("--") + name;
    const QString shortForm = u'-' + name;
    for (const QString& argument : arguments) {
        if (argument == longForm || argument.startsWith(longForm + u'='))
            return longForm;
    }
    for (const QString& argument : arguments) {
        if (argument.startsWith(shortForm) && !argument.startsWith(QLatin1String("--")))
            return argument.section(u'=', 0, 0);
    }
    return shortForm;
}

void printHelp(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace

ProgramStart::ProgramStart(const QString& name, AddOptions programOptions, int argc, char* argv[],
                           WindowOptions windowOptions)
    : m_name(name), m_addOptions(std::move(programOptions)), m_windowOptions(windowOptions),
      m_arguments(windowOptions == WindowOptions::TakenByQt
                      ? withoutQtOptions(argumentsOf(argc, argv))
                      : argumentsOf(argc, argv)),
      m_early(std::make_unique<QCommandLineParser>())
{
    for (int i = 1; i < argc && windowOptions == WindowOptions::TakenByQt; ++i) {
        const QtOption* option = qtOption(QString::fromLocal8Bit(argv[i]));
        if (option && QLatin1String(option->name) == QLatin1String("platform"))
            m_platformGiven = true;
    }
    addOptions(*m_early);
    m_parsed = m_early->parse(m_arguments);
    m_printsOnly = !m_parsed || m_early->isSet(QStringLiteral("help")) ||
                   m_early->isSet(QStringLiteral("help-all")) ||
                   m_early->isSet(QStringLiteral("version")) ||
                   !base::Language::has(m_early->value(kLang));
}

ProgramStart::~ProgramStart() = default;

bool ProgramStart::isSet(const QString& option) const
{
    return m_parsed && m_early->isSet(option);
}

bool ProgramStart::hasDisplay() const
{
    return m_platformGiven || velix::base::hasDisplay();
}

void ProgramStart::addOptions(QCommandLineParser& parser) const
{
    if (m_windowOptions == WindowOptions::TakenByQt) {
        parser.addHelpOption();
    } else {
        // Qt's own --help-all promises Qt's options, which a program without a window has none
        // of.
        parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                            ui("도움말을 보이고 끝냅니다.")));
        parser.addOption(
            QCommandLineOption(QStringLiteral("help-all"),
                               ui("--help 와 같습니다 (창이 없어 Qt의 창 옵션이 없습니다).")));
    }
    parser.addVersionOption();
    m_addOptions(parser);
    parser.addOption(QCommandLineOption(kLang,
                                        ui("화면의 언어: ko (기본) 또는 en. 모듈에 가는 "
                                           "바이트는 언어와 상관없이 같습니다."),
                                        QStringLiteral("LANG"), QStringLiteral("ko")));
}

std::optional<int> ProgramStart::finish(QCommandLineParser& parser, bool needsDisplay,
                                        const char* advice, const QString& remembered) const
{
    // The language as the parser reads it; from a list the parser refuses, as well as can be
    // told, so that the refusal is in it.
    const QString named =
        m_parsed ? m_early->value(kLang) : base::Language::fromArguments(m_arguments);
    const QString code = base::Language::namedIn(m_arguments)
                             ? named
                             : base::Language::chosen(m_arguments, remembered);
    if (const base::Result<void> installed = base::Language::install(code); !installed)
        return refuseOption(m_name, installed.error());
    addOptions(parser);
    if (!parser.parse(m_arguments))
        return refuse(parser);
    // The version in the usual form, and under it the licence, in the same words in every
    // language (its SPDX name).
    if (parser.isSet(QStringLiteral("version")) && !parser.isSet(QStringLiteral("help"))) {
        printLine(stdout, m_name + u' ' + QCoreApplication::applicationVersion());
        printLine(stdout, QStringLiteral("License: MIT"));
        return 0;
    }
    // Qt's own --help-all lists Qt's window options only where a window system was started,
    // which help must not need.
    if (parser.isSet(QStringLiteral("help-all")) && !parser.isSet(QStringLiteral("help"))) {
        printHelpAll();
        return 0;
    }
    if (parser.isSet(QStringLiteral("help")) && m_windowOptions == WindowOptions::None) {
        printHelp(parser.helpText());
        return 0;
    }
    // Help in the parser's usual form; it ends the program.
    parser.process(m_arguments);
    if (needsDisplay && !hasDisplay()) {
        printLine(stderr, ui("%1: 화면을 찾을 수 없습니다. %2").arg(m_name, ui(advice)));
        return 2;
    }
    return std::nullopt;
}

// The first line in the form of the system's own tools, the same in every language, so a
// script can look for it; the hint under it in the chosen language.
int ProgramStart::refuse(const QCommandLineParser& parser) const
{
    const QStringList unknown = parser.unknownOptionNames();
    return refuseOption(m_name, unknown.isEmpty()
                                    ? parser.errorText()
                                    : QStringLiteral("unknown option '%1'")
                                          .arg(asTyped(unknown.constFirst(), m_arguments)));
}

// The help with Qt's window options after the program's own, in the same columns; a program
// without a window has none, and its --help-all is its --help.
void ProgramStart::printHelpAll() const
{
    QCommandLineParser all;
    addOptions(all);
    for (const QtOption& option : kQtOptions) {
        if (m_windowOptions == WindowOptions::TakenByQt)
            all.addOption(QCommandLineOption(QString::fromLatin1(option.name), ui(option.what),
                                             QString::fromLatin1(option.value)));
    }
    printHelp(all.helpText());
}

int refuseOption(const QString& program, const QString& what)
{
    printLine(stderr, program + QStringLiteral(": ") + what);
    printLine(stderr, ui("옵션은 %1 --help 로 볼 수 있습니다.").arg(program));
    return 2;
}

QStringList ProgramStart::withoutQtOptions(const QStringList& arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // Qt leaves an option that lacks its value where it is, and so do we.
        const QtOption* option = i > 0 ? qtOption(arguments.at(i)) : nullptr;
        if (!option || (option->takesValue() && i + 1 == arguments.size()))
            kept << arguments.at(i);
        else if (option->takesValue())
            ++i;
    }
    return kept;
}

} // namespace velix::base
