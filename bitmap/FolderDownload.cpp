// SPDX-License-Identifier: MIT
#include "bitmap/FolderDownload.h"

#include "base/UiText.h"
#include "bitmap/ImageFile.h"
#include "bitmap/RegularFile.h"

#include <QDir>

namespace velix::bitmap {

QStringList folderEntries(const QString& folder)
{
    // Files only, hidden and system ones included, so subfolders and the "." and ".." entries are
    // left out; sorted by name with case ignored.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System,
                                  QDir::Name | QDir::IgnoreCase);
}

FolderDownload prepareDownload(const QString& folder, const QStringList& entries,
                               ImageFileKept kept)
{
    FolderDownload result;
    // The in-memory case reads nothing from disk: the download is ready exactly when the
    // conversion left no error text.
    if (kept == ImageFileKept::InMemory) {
        ConvertedImage converted = convertInMemory(folder, entries);
        result.conversion = std::move(converted.conversion);
        result.image = std::move(converted.image);
        result.problem = result.conversion.errorText;
        return result;
    }
    result.conversion = convertFolder(folder, entries);
    // A failed conversion stops here, before the folder's image file is opened.
    if (!result.conversion.ok) {
        result.problem = result.conversion.errorText;
        return result;
    }
    const QString path = imageFilePath(folder);
    QFile file;
    const FileOpen open = openRegularFile(file, path);
    switch (open.as) {
    case OpenedAs::Regular:
        // Reads at most the records plus the 4-byte end marker, e.g. a total of 9600 reads up to
        // 9604 bytes; anything past that in the file is not sent.
        result.image = file.read(qint64(result.conversion.total) + 4);
        return result;
    case OpenedAs::Missing:
        result.problem = base::ui("파일을 찾을 수 없습니다. : ") + path;
        return result;
    case OpenedAs::NotRegular:
        result.problem = base::ui("파일 오픈 에러 :") + path + u'\n' + open.problem();
        return result;
    // Falls through to the message below, which gives the open's reason; a value outside the
    // switch ends up there too.
    case OpenedAs::Failed:
        break;
    }
    result.problem = base::ui("파일 오픈 에러 :") + path + u'\n' + open.reason;
    return result;
}

QString downloadEndText(DownloadEnd how)
{
    switch (how) {
    case DownloadEnd::Done:
        return QStringLiteral("Download Done !");
    case DownloadEnd::NoAnswer:
        return base::ui("RS232C 접속이 안되있거나, 전원연결이 안되있거나, "
                        "이전버젼의 VELIX모듈입니다. 이전 버젼의 업그레이드는 "
                        "본사에 문의하시기 바랍니다.");
    case DownloadEnd::OldModule:
        return base::ui("이전버젼의 VELIX모듈입니다. 이전 버젼의 업그레이드는 "
                        "본사에 문의하시기 바랍니다.");
    case DownloadEnd::LineError:
        return base::ui("RS232C 통신 에러입니다. 케이블 상태나 전원상태, PC의 통신설정 "
                        "상태를 점검해 보십시요. ");
    case DownloadEnd::NoAnswerSoonAfterStop:
        return base::ui(
            "모듈이 다운로드 요청에 답하지 않았습니다. 모듈이 방금 멈춘 다운로드나 로드를 "
            "아직 버리지 않았을 수 있습니다. 모듈의 전원을 껐다 켠 뒤 다시 다운로드하십시오.");
    // Cancelled takes the final return, as would any value the switch does not name.
    case DownloadEnd::Cancelled:
        break;
    }
    return base::ui("다운로드를 취소했습니다. 모듈의 이미지 메모리에 쓸 수 있는 "
                    "그림이 없으니 다시 다운로드하십시오.");
}

} // namespace velix::bitmap
