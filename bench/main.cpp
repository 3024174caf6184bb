// SPDX-License-Identifier: MIT
// velix-bench: measures the panel and the emulator and prints one table of figures against
// their goals. scripts/bench builds it in Release and runs it on a virtual display.
//   velix-bench [--runs N]
//       [reply|conversion|startup|handshake|download|monitor|expected|cli|line|picture|editor
//        ...]

#include "BenchTable.h"
#include "CliBench.h"
#include "ConversionBench.h"
#include "DownloadBench.h"
#include "EditorBench.h"
#include "ImageFolder.h"
#include "LineBench.h"
#include "PictureBench.h"
#include "ReplyBench.h"
#include "StallProbe.h"
#include "StartupBench.h"
#include "WindowBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// The folder that fills the module's image memory, and its image file for the downloads.
struct FullImage
{
    // Removed with its contents when the FullImage goes out of scope, so the folder and the image
    // file exist only as long as this object does.
    QTemporaryDir folder;
    std::optional<velix::bench::Pictures> pictures;
    std::optional<velix::bench::ImageForDownload> image;

    // Each step runs only when the one before it succeeded, so a failure leaves the later
    // optionals empty and ok() false.
    FullImage()
    {
        if (folder.isValid())
            pictures = velix::bench::writeFullImageMemory(folder.path());
        if (pictures)
            image = velix::bench::convertForDownload(folder.path(), *pictures);
    }
    // The image file must be exactly 102,400 bytes, so every download measure is taken against the
    // same size.
    bool ok() const { return image && image->total == 102400; }
};

// Builds one full image and hands it to each chosen download measure, so they share the same
// folder and image file. It returns no rows, only a note, when the image cannot be made.
QList<velix::bench::Row> downloadRows(const QStringList& chosen, int runs)
{
    using namespace velix::bench;
    QList<Row> rows;
    // Lives until the function returns, because the monitor and expected measures read the folder
    // by its path.
    FullImage full;
    if (!full.ok()) {
        note(QStringLiteral("102,400바이트 이미지 파일을 만들지 못해 다운로드를 재지 않았습니다."));
        return rows;
    }
    if (chosen.contains(QStringLiteral("download")))
        rows += downloadEfficiency(*full.image, runs);
    if (chosen.contains(QStringLiteral("handshake")))
        rows += handshakeOverhead(*full.image, runs);
    if (chosen.contains(QStringLiteral("monitor")))
        rows += monitorDuringDownload(full.folder.path(), full.image->total, runs);
    if (chosen.contains(QStringLiteral("expected")))
        rows += expectedScreenDuringDownload(full.folder.path(), full.image->total, runs);
    return rows;
}

} // namespace

int main(int argc, char* argv[])
{
    // The window measures need a screen; without one they paint off screen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Constructed only after the platform variable is set, since QApplication picks its platform
    // when it is built.
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("velix-panel과 velix-emulator의 성능 측정"));
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("측정마다 되풀이할 횟수 (기본 5)"),
                                        QStringLiteral("N"), QStringLiteral("5"));
    parser.addOption(runsOption);
    parser.addPositionalArgument(
        QStringLiteral("measure"),
        QStringLiteral(
            "reply, conversion, startup, handshake, download, monitor, expected, cli, line, "
            "picture, editor (기본: 모두)"));
    parser.process(app);
    // toInt gives 0 for a value that is not a number, so "--runs abc" and "--runs -3" both become
    // 1.
    const int runs = std::max(1, parser.value(runsOption).toInt());
    QStringList chosen = parser.positionalArguments();
    // Without names every measure runs. Names are only checked with contains, so an unknown name
    // runs nothing and is not reported.
    if (chosen.isEmpty())
        chosen = {
            QStringLiteral("reply"),     QStringLiteral("conversion"), QStringLiteral("startup"),
            QStringLiteral("handshake"), QStringLiteral("download"),   QStringLiteral("monitor"),
            QStringLiteral("expected"),  QStringLiteral("cli"),        QStringLiteral("line"),
            QStringLiteral("picture"),   QStringLiteral("editor")};

    using namespace velix::bench;
    QList<Row> rows;
    if (chosen.contains(QStringLiteral("reply")))
        rows << replyLatency(200) << idleWaitCpu(runs);
    if (chosen.contains(QStringLiteral("conversion")))
        rows << conversionSpeed(runs * 5); // a conversion takes milliseconds: more samples
    if (chosen.contains(QStringLiteral("startup")))
        rows += startup(runs);
    // Probed only when a download measure is chosen, and before the downloads run. It is printed
    // after the table, as a reference for this machine's timer lateness.
    std::optional<Stalls> stalls;
    if (chosen.contains(QStringLiteral("download")) || chosen.contains(QStringLiteral("monitor")) ||
        chosen.contains(QStringLiteral("expected")))
        stalls = probeStalls();
    rows += downloadRows(chosen, runs);
    if (chosen.contains(QStringLiteral("cli")))
        rows << cliSend(runs) << cliRender(runs);
    if (chosen.contains(QStringLiteral("line")))
        rows << lineDrawing(runs) << lineDownload(runs);
    // The threshold measure takes five times the runs, like the conversion.
    if (chosen.contains(QStringLiteral("picture")))
        rows << pictureThreshold(runs * 5) << cliPicture(runs);
    if (chosen.contains(QStringLiteral("editor")))
        rows << editorRedraw(runs);
    // Rows are printed in the order they were added, which follows the fixed order of the checks
    // above, not the order of the command line.
    printTable(rows);
    if (stalls)
        std::printf("\nThis machine, 400 sleeps of 11 ms: %.0f ms late in all, the longest %.1f ms "
                    "late.\n",
                    stalls->totalMs, stalls->longestMs);
    // Returns success even when the image could not be made and the downloads were skipped.
    return EXIT_SUCCESS;
}
