// SPDX-License-Identifier: MIT
// velix: the command-line companion of the panel. send runs command scripts on a port,
// render draws them with the module model into a PNG, picture makes a one-bit BMP of any
// image, convert writes a folder's image file, commands lists the module's commands.

#include "applogic/ScriptRender.h"
#include "base/ProgramStart.h"
#include "base/QtMessages.h"
#include "base/ScaleOption.h"
#include "base/UiText.h"
#include "bitmap/Picture.h"
#include "cli/Arguments.h"
#include "cli/CommandsCommand.h"
#include "cli/LineSend.h"
#include "cli/PictureCommands.h"
#include "cli/ScriptSources.h"
#include "cli/Send.h"
#include "module/ScreenPng.h"
#include "protocol/BaudRates.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

using velix::base::printLine;
namespace base = velix::base;

// The command names that main compares the command word against; each kCommands entry holds a
// reference to one of these strings rather than a copy.
const QString kSend = QStringLiteral("send");
const QString kRender = QStringLiteral("render");
const QString kPicture = QStringLiteral("picture");
const QString kConvert = QStringLiteral("convert");
const QString kReference = QStringLiteral("commands");

// --baud has a default of "19200", so parser.value always gives send a text to check, even when
// the option is absent. --port may be given more than once: lineOptionsOf collects every value,
// while the single-port path uses parser.value.
void addSendOptions(QCommandLineParser& parser)
{
    parser.addOptions({
        {QStringLiteral("port"),
         base::ui("PATH 포트로 보냅니다. 없으면 첫 USB 직렬 어댑터, 그다음 /dev/ttyS0. 여러 번 "
                  "쓰면 모든 포트에 한꺼번에 보내고, *, ?, [ 가 든 패턴은 맞는 포트 모두입니다."),
         QStringLiteral("PATH")},
        {QStringLiteral("report"),
         base::ui("포트마다의 결과를 JSON 파일 FILE에 씁니다 (전부 쓰거나 하나도 쓰지 않음)."),
         QStringLiteral("FILE")},
        {QStringLiteral("junit"), base::ui("포트마다의 결과를 JUnit XML 보고서 FILE에 씁니다."),
         QStringLiteral("FILE")},
        {QStringLiteral("wait-for-ports"),
         base::ui("--port 가 가리키는 포트가 N개 있을 때까지 기다려 보내고, 모두 빠지면 다음 "
                  "모듈들을 기다립니다. Ctrl+C까지 되풀이합니다."),
         QStringLiteral("N")},
        {QStringLiteral("baud"),
         base::ui("포트를 여는 통신 속도 (모듈의 속도 가운데 하나, 기본 19200)."),
         QStringLiteral("RATE"), QStringLiteral("19200")},
        {QStringLiteral("dry-run"),
         base::ui("포트를 열지 않고 항목마다 보낼 바이트를 16진수로 한 줄씩 씁니다.")},
        {QStringLiteral("e"),
         base::ui("스크립트 한 줄. 여러 번 쓸 수 있고, 파일들 사이에 놓인 "
                  "차례대로 보냅니다."),
         QStringLiteral("LINE")},
    });
    // Only files and "-" are positional here; -e lines are options. For that reason main builds
    // the sources from the raw arguments as well as from the parser.
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 base::ui("스크립트 파일 (.velix), - 는 표준 입력. 파일도 -e 도 "
                                          "없으면 표준 입력을 읽습니다."),
                                 QStringLiteral("[FILE|-]..."));
}

void addRenderOptions(QCommandLineParser& parser)
{
    // --scale has a default of "1", so readScale always receives a text even when the option is
    // not given.
    parser.addOptions({
        {QStringLiteral("o"),
         base::ui("PNG를 쓸 파일 (기본: 첫 스크립트의 이름에 .png, - 는 표준 출력)."),
         QStringLiteral("OUT.png")},
        {QStringLiteral("scale"), base::ui("점 하나를 N x N 화소로 키웁니다 (1~8, 기본 1)."),
         QStringLiteral("N"), QStringLiteral("1")},
    });
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 base::ui("스크립트 파일 (.velix), - 는 표준 입력."),
                                 QStringLiteral("FILE..."));
}

// One entry of the command table. The name lets addOptions and overview find and print the
// command. The summary stays an untranslated id and is passed through base::ui only when it is
// shown.
struct Command
{
    const QString& name;
    const char* summary; // one line, marked for translation
    void (*addOptions)(QCommandLineParser&);
};

// The order here is the order of the lines in velix --help. addOptions searches this table by
// name, one entry after another.
const Command kCommands[] = {
    {kSend, QT_TRID_NOOP("명령 스크립트(.velix)를 포트로 모듈에 보냅니다."), addSendOptions},
    {kRender, QT_TRID_NOOP("명령 스크립트를 모듈 모형으로 그려 PNG로 씁니다."), addRenderOptions},
    {kPicture, QT_TRID_NOOP("그림을 모듈이 보이는 1비트 BMP로 만듭니다."),
     velix::cli::addPictureOptions},
    {kConvert, QT_TRID_NOOP("폴더의 BMP 파일로 이미지 파일 BmpImage.Rom을 씁니다."),
     velix::cli::addConvertOptions},
    {kReference,
     QT_TRID_NOOP("모듈의 명령을 보입니다: 두 글자, 하는 일, 매개변수와 그 범위, 스크립트의 "
                  "예 한 줄."),
     velix::cli::addCommandsOptions},
};

// The overview that velix --help gives: each command in a line.
QString overview()
{
    QString text =
        base::ui("VELIX 그래픽 LCD 모듈의 명령 줄 도구.") + u'\n' + u'\n' + base::ui("명령:");
    // A field width of -8 left-aligns the name in eight characters, so "send" becomes "send    "
    // and the summaries line up. "commands" already fills all eight.
    for (const Command& command : kCommands)
        text += QStringLiteral("\n  %1  %2").arg(command.name, -8).arg(base::ui(command.summary));
    return text + u'\n' + u'\n' +
           base::ui("명령마다의 옵션은 velix COMMAND --help 로 볼 수 있습니다.");
}

// Each command's own options and help, so that an option of another one is refused as
// unknown and its --help shows only its own; without a command, the overview.
void addOptions(QCommandLineParser& parser, const QString& name)
{
    for (const Command& command : kCommands) {
        // Names are compared exactly, so an unknown or empty name matches no entry and falls
        // through to the overview below.
        if (command.name != name)
            continue;
        parser.setApplicationDescription(base::ui(command.summary));
        // Registering the command's own name as the first positional argument puts it at
        // positionalArguments()[0]. main then drops it with mid(1).
        parser.addPositionalArgument(
            command.name, base::ui("다른 명령은 velix --help 로 볼 수 있습니다."), command.name);
        command.addOptions(parser);
        return;
    }
    // With no matching command, only the overview and a COMMAND argument are registered. main
    // refuses this case after the parser has run.
    parser.setApplicationDescription(overview());
    parser.addPositionalArgument(QStringLiteral("COMMAND"),
                                 QStringLiteral("send | render | picture | convert | commands"));
}

// A wrong value is a wrong option: said in the form of the system's tools, exit status 2.
int refuse(const QString& what)
{
    return velix::base::refuseOption(QStringLiteral("velix"), what);
}

// The text must be a whole number and one of the module's rates. For example, "19200" passes,
// while "fast" or a number missing from kBaudOptions (baudIndexOf gives a negative index) gives
// nothing, and send refuses it.
std::optional<qint32> baudRateOf(const QString& text)
{
    bool ok = false;
    const qint32 rate = text.toInt(&ok);
    if (!ok || velix::protocol::baudIndexOf(rate) < 0)
        return std::nullopt;
    return rate;
}

// The module's rates from kBaudOptions, joined with ", ", so the --baud refusal can list the
// choices.
QString moduleRates()
{
    QStringList rates;
    for (const velix::protocol::BaudOption& option : velix::protocol::kBaudOptions)
        rates << QString::number(option.rate);
    return rates.join(QStringLiteral(", "));
}

// The production line's options, checked before any script is read or port opened; nothing
// when velix sends to one port as before.
base::Result<std::optional<velix::cli::LineOptions>> lineOptionsOf(const QCommandLineParser& parser,
                                                                   qint32 rate)
{
    // The three outcomes lead to different paths: a failure is refused with status 2, an empty
    // optional means sendItems on one port, and a value means sendToLine.
    velix::cli::LineOptions options;
    options.ports = parser.values(QStringLiteral("port"));
    options.baudRate = rate;
    options.report = parser.value(QStringLiteral("report"));
    options.junit = parser.value(QStringLiteral("junit"));
    // --wait-for-ports is checked only when given. "0", "-3" or "x" fail, and it needs --port to
    // name what to wait for.
    if (parser.isSet(QStringLiteral("wait-for-ports"))) {
        const QString text = parser.value(QStringLiteral("wait-for-ports"));
        bool ok = false;
        options.waitForPorts = text.toInt(&ok);
        if (!ok || options.waitForPorts < 1)
            return base::fail(base::ui("--wait-for-ports %1: 1 이상의 정수가 아닙니다").arg(text));
        if (options.ports.isEmpty())
            return base::fail(
                base::ui("--wait-for-ports 는 기다릴 포트를 --port 로 정해야 합니다"));
    }
    // When wantsLine finds nothing that calls for the production line, the empty optional keeps
    // velix on the single-port path.
    if (!velix::cli::wantsLine(options))
        return std::optional<velix::cli::LineOptions>();
    if (options.ports.isEmpty())
        return base::fail(base::ui("보고서를 쓰려면 --port 로 포트를 정해야 합니다"));
    // withPorts turns the --port values into LineOptions; its error is passed on unchanged, to be
    // refused with status 2.
    base::Result<velix::cli::LineOptions> found = velix::cli::withPorts(std::move(options));
    if (!found)
        return base::fail(found.error());
    return std::optional<velix::cli::LineOptions>(std::move(found).value());
}

int send(const QCommandLineParser& parser, std::vector<velix::cli::ScriptSource> sources)
{
    // The rate is checked first, so a wrong --baud is refused before the line options are looked
    // at or any script is read.
    const std::optional<qint32> rate = baudRateOf(parser.value(QStringLiteral("baud")));
    if (!rate)
        return refuse(base::ui("--baud %1: 모듈의 통신 속도가 아닙니다 (%2)")
                          .arg(parser.value(QStringLiteral("baud")), moduleRates()));
    const base::Result<std::optional<velix::cli::LineOptions>> lineOptions =
        lineOptionsOf(parser, *rate);
    if (!lineOptions)
        return refuse(lineOptions.error());
    // With neither files nor -e lines, standard input is the one source, with its first line
    // numbered 1.
    if (sources.empty())
        sources.push_back({velix::cli::ScriptSource::Kind::StandardInput, QStringLiteral("-"), 1});
    const base::Result<velix::cli::CheckedScripts> scripts = velix::cli::checkScripts(sources);
    // checkScripts has already formatted the message as "NAME:LINE: what"; a script error counts
    // as a wrong argument and exits with status 2.
    if (!scripts) {
        base::printLine(stderr, scripts.error());
        return 2;
    }
    // The dry run comes only after every script has been checked, so it prints only items that
    // passed, and it never opens a port.
    if (parser.isSet(QStringLiteral("dry-run"))) {
        for (const QString& line : velix::cli::dryRunLines(*scripts))
            base::printLine(stdout, line);
        return 0;
    }
    // The optional is set only when lineOptionsOf found production-line options.
    if (*lineOptions)
        return velix::cli::sendToLine(*scripts, **lineOptions);
    // An empty --port value hands the choice of port to sendItems' default order.
    return velix::cli::sendItems(*scripts, {parser.value(QStringLiteral("port")), *rate});
}

// The PNG's default name: the first script's, with .png for its suffix.
QString defaultOutput(const velix::cli::ScriptSource& first)
{
    // A first source read from standard input or from -e has no file name, so the result is empty
    // and render then asks for -o.
    if (first.kind != velix::cli::ScriptSource::Kind::File)
        return {};
    const QFileInfo script(first.text);
    // completeBaseName drops only the last suffix: "dir/a.b.velix" gives "dir/a.b.png".
    return script.path() + u'/' + script.completeBaseName() + QStringLiteral(".png");
}

// Written as velix picture writes its BMP: whole, through a temporary file renamed onto the
// name (a link there is replaced, never followed). "-" is standard output, where a failed
// write (a full disk, a closed pipe) is told too.
base::Result<void> savePng(const QImage& screen, int scale, const QString& output)
{
    // Encoding happens before anything is opened, so an encoding failure leaves no output file
    // behind.
    const base::Result<QByteArray> encoded = velix::module::screenPng(screen, scale);
    if (!encoded)
        return base::fail(encoded.error());
    const QByteArray& png = *encoded;
    if (output != QLatin1String("-"))
        return velix::bitmap::writePicture(output, png);
    QFile out;
    // A short write or a failed flush is reported. Because main ignores SIGPIPE, a closed pipe
    // shows up here as an error instead of killing the process.
    if (out.open(stdout, QIODevice::WriteOnly) && out.write(png) == png.size() && out.flush())
        return {};
    return base::fail(QStringLiteral("-: ") + out.errorString());
}

int render(const QCommandLineParser& parser, const std::vector<velix::cli::ScriptSource>& sources)
{
    // The options are checked in this order: scale, then the presence of sources, then the output
    // name. All three refusals come before any script is read.
    const velix::base::Result<int> scaleValue =
        velix::base::readScale(parser.value(QStringLiteral("scale")));
    if (!scaleValue)
        return refuse(scaleValue.error());
    const int scale = scaleValue.value();
    if (sources.empty())
        return refuse(base::ui("그릴 스크립트 파일을 적으십시오"));
    const QString output = parser.isSet(QStringLiteral("o")) ? parser.value(QStringLiteral("o"))
                                                             : defaultOutput(sources.front());
    if (output.isEmpty())
        return refuse(base::ui("표준 입력의 스크립트는 -o 로 PNG 파일을 정해야 합니다"));
    const base::Result<velix::cli::CheckedScripts> scripts = velix::cli::checkScripts(sources);
    if (!scripts) {
        base::printLine(stderr, scripts.error());
        return 2;
    }
    velix::applogic::ScriptRender model;
    // items and places are parallel vectors, so places[i] names the "NAME:LINE" of the item that
    // the model could not apply.
    for (size_t i = 0; i < scripts->items.size(); ++i) {
        if (const base::Result<void> applied = model.apply(scripts->items[i]); !applied) {
            base::printLine(stderr, scripts->places[i] + QStringLiteral(": ") + applied.error());
            return 1;
        }
    }
    if (const base::Result<void> saved = savePng(model.screen(), scale, output); !saved) {
        base::printLine(stderr, QStringLiteral("velix: ") + saved.error());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // A reader of the answers that goes away ends nothing but the output.
    std::signal(SIGPIPE, SIG_IGN);
    // The command word has to be known before the parser exists, because it decides which options
    // are registered.
    velix::base::passOnlyQtErrors();
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    // Taken from the raw arguments, because the parser has not yet been given any options.
    const QString command = velix::cli::commandOf(raw);
    const velix::base::ProgramStart start(
        QStringLiteral("velix"),
        [command](QCommandLineParser& parser) { addOptions(parser, command); }, argc, argv,
        velix::base::ProgramStart::WindowOptions::None);
    // render draws text with the system's fonts, which needs a GUI application, never a
    // display.
    std::unique_ptr<QCoreApplication> app;
    // When velix only prints help or a version, even render gets a plain QCoreApplication.
    if (!start.printsOnly() && command == kRender) {
        // The platform is chosen when the GUI application is constructed, so this must be set
        // before make_unique.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("velix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELIX_VERSION));
    QCommandLineParser parser;
    // A status from finish ends the program with that status before any command runs.
    if (const std::optional<int> status = start.finish(parser, false, ""))
        return *status;
    if (command.isEmpty())
        return refuse(base::ui("명령이 없습니다: send, render, picture, convert 또는 commands"));
    // The positional arguments after the command's name.
    const QStringList files = parser.positionalArguments().mid(1);
    if (command == kPicture)
        return velix::cli::pictureCommand(parser, files);
    if (command == kConvert)
        return velix::cli::convertCommand(files);
    if (command == kReference)
        return velix::cli::commandsCommand(parser, files);
    // Anything other than send or render at this point is an unknown word, refused with status 2.
    if (command != kSend && command != kRender)
        return refuse(QStringLiteral("unknown command '%1'").arg(command));
    auto sources = velix::cli::sourcesOf(raw, parser);
    return command == kSend ? send(parser, std::move(sources)) : render(parser, sources);
}
