// SPDX-License-Identifier: MIT
#include "cli/PictureCommands.h"

#include "base/ProgramStart.h"
#include "base/UiText.h"
#include "bitmap/FolderDownload.h"
#include "bitmap/Picture.h"
#include "bitmap/PicturePreparation.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace velix::cli {

namespace {

// Argument errors go through base::refuseOption, whose return is the exit status. Reading or
// writing failures return 1 instead.
int refuse(const QString& what)
{
    return base::refuseOption(QStringLiteral("velix"), what);
}

} // namespace

void addPictureOptions(QCommandLineParser& parser)
{
    // The defaults give --size and --threshold a value even when they are not typed, so
    // pictureCommand parses both every time.
    parser.addOptions({
        {QStringLiteral("size"),
         base::ui("그림이 들어갈 상자 (점, 320x240까지). 모양을 지키며 맞춥니다. 기본 320x240."),
         QStringLiteral("WxH"), QStringLiteral("320x240")},
        {QStringLiteral("threshold"),
         base::ui("이 값(0~255)보다 어두운 회색이 검은 점이 됩니다. 기본 128."),
         QStringLiteral("N"), QStringLiteral("128")},
        {QStringLiteral("dither"),
         base::ui("문턱값 대신 오차 확산으로 회색을 점의 비율로 나타냅니다.")},
        {QStringLiteral("invert"), base::ui("검은 점과 흰 점을 바꿉니다.")},
    });
    parser.addPositionalArgument(QStringLiteral("IN"),
                                 base::ui("Qt가 읽는 그림 (PNG, JPEG, GIF, BMP)."));
    parser.addPositionalArgument(QStringLiteral("OUT"), base::ui("쓸 1비트 BMP 파일."),
                                 QStringLiteral("OUT.bmp"));
}

void addConvertOptions(QCommandLineParser& parser)
{
    parser.addPositionalArgument(QStringLiteral("FOLDER"),
                                 base::ui("BMP 파일이 있는 폴더. 그 안에 BmpImage.Rom을 씁니다."));
}

std::optional<QSize> boxOf(const QString& text)
{
    // One to three digits on each side; the form lets values up to 999 through, and the range
    // check below decides.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,3})x([0-9]{1,3})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize box(match.captured(1).toInt(), match.captured(2).toInt());
    // A zero side is refused, and so is a box wider or taller than bitmap::kScreenWidth or
    // bitmap::kScreenHeight.
    if (box.width() < 1 || box.height() < 1 || box.width() > bitmap::kScreenWidth ||
        box.height() > bitmap::kScreenHeight)
        return std::nullopt;
    return box;
}

int pictureCommand(const QCommandLineParser& parser, const QStringList& files)
{
    // Exactly two files: the picture to read, then the BMP to write.
    if (files.size() != 2)
        return refuse(base::ui("그림 파일과 쓸 BMP 파일을 적으십시오: velix picture IN OUT.bmp"));
    const std::optional<QSize> box = boxOf(parser.value(QStringLiteral("size")));
    if (!box)
        return refuse(base::ui("--size %1: 320x240까지의 너비x높이여야 합니다")
                          .arg(parser.value(QStringLiteral("size"))));
    bool ok = false;
    bitmap::DotOptions dots;
    // Without --threshold the default 128 is parsed. Text such as "12a" leaves ok false.
    dots.threshold = parser.value(QStringLiteral("threshold")).toInt(&ok);
    if (!ok || dots.threshold < 0 || dots.threshold > 255)
        return refuse(base::ui("--threshold %1: 0부터 255까지의 정수여야 합니다")
                          .arg(parser.value(QStringLiteral("threshold"))));
    // isSet is true only when the option was typed, so the default threshold does not clash with
    // --dither.
    if (parser.isSet(QStringLiteral("dither")) && parser.isSet(QStringLiteral("threshold")))
        return refuse(base::ui("--threshold 와 --dither 는 함께 쓰지 않습니다"));
    if (parser.isSet(QStringLiteral("dither")))
        dots.method = bitmap::DotOptions::Method::Dither;
    dots.invert = parser.isSet(QStringLiteral("invert"));

    // Every option is checked before the picture is read. A read failure is said with the file
    // name and exits 1.
    base::Result<bitmap::PictureSource> source = bitmap::readPictureSource(files.at(0));
    if (!source) {
        base::printLine(stderr, QStringLiteral("velix: %1: %2").arg(files.at(0), source.error()));
        return 1;
    }
    bitmap::PicturePreparation preparation(std::move(source).value());
    // The picture is fitted into the box, then turned into dots with the chosen options and
    // encoded as BMP.
    const QByteArray bmp = preparation.bmp(preparation.fitted(*box), dots);
    if (const base::Result<void> written = bitmap::writePicture(files.at(1), bmp); !written) {
        base::printLine(stderr, QStringLiteral("velix: ") + written.error());
        return 1;
    }
    return 0;
}

int convertCommand(const QStringList& folders)
{
    // Exactly one folder is accepted.
    if (folders.size() != 1)
        return refuse(base::ui("BMP 파일이 있는 폴더 하나를 적으십시오: velix convert FOLDER"));
    const QString& folder = folders.front();
    // folderEntries lists the folder, and convertFolder works from that list.
    const bitmap::Conversion conversion =
        bitmap::convertFolder(folder, bitmap::folderEntries(folder));
    // The status comes as CRLF-separated lines. Each non-empty one is printed on stdout, even when
    // the conversion failed.
    for (const QString& line : conversion.status.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        base::printLine(stdout, line);
    // On failure the error text follows the status lines, on stderr, and the exit status is 1.
    if (!conversion.ok) {
        base::printLine(stderr, QStringLiteral("velix: ") + conversion.errorText);
        return 1;
    }
    return 0;
}

} // namespace velix::cli
