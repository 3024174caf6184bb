// SPDX-License-Identifier: MIT
#include "panels/FilePreview.h"

#include "base/UiText.h"
#include "bitmap/Converter.h"
#include "bitmap/RegularFile.h"
#include "module/PicturePreview.h"
#include "panels/PanelWidgets.h"
#include "protocol/DownloadWords.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QStyle>
#include <algorithm>

namespace velix::panels {

namespace {

// A picture file larger than this is not read for its preview; no picture the module can
// hold comes near it.
constexpr qint64 kPreviewReadLimit = 16 * 1024 * 1024;

// The English locale groups thousands with commas whatever the system's locale, so 1234567 reads
// "1,234,567" in every language.
QString bytesText(qint64 bytes)
{
    return QLocale(QLocale::English).toString(bytes);
}

// Gives an empty array when the path does not open as a regular file or is larger than the read
// limit, so nothing else is read for the preview.
QByteArray readPicture(const QString& path)
{
    QFile file;
    if (bitmap::openRegularFile(file, path).as != bitmap::OpenedAs::Regular ||
        file.size() > kPreviewReadLimit)
        return {};
    return file.readAll();
}

} // namespace

// Each label is created in its own parent from the places, so the three may sit in different
// widgets; this object only keeps pointers to them.
FilePreview::FilePreview(QObject* parent, const Places& places)
    : QObject(parent),
      m_picFile(addLabel(places.pictureParent, "picFile", QString(), places.picture)),
      m_lblFileFacts(addLabel(places.factsParent, "lblFileFacts", QString(), places.facts)),
      m_lblFolderTotal(addLabel(places.totalParent, "lblFolderTotal", QString(), places.total))
{
    m_picFile->setAccessibleName(base::ui("모듈에 보이는 모습"));
    m_picFile->setFrameShape(QFrame::StyledPanel);
    m_picFile->setAlignment(Qt::AlignCenter);
    m_lblFileFacts->setAccessibleName(base::ui("고른 파일"));
    m_lblFileFacts->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblFileFacts->setWordWrap(true);
    m_lblFolderTotal->setAccessibleName(base::ui("변환할 크기"));
    m_lblFolderTotal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblFolderTotal->setWordWrap(true);
}

// The picture is drawn from the file's bytes as the module draws its record, one screen dot
// a pixel; one larger than the frame is shown reduced, dot for dot, and the facts say so.
void FilePreview::showFile(const QString& folder, const QString& name)
{
    // Cleared first, so an empty name or a file that is not a BMP leaves no picture or facts from
    // the previous choice; the folder total is left as it was.
    m_picFile->clear();
    m_lblFileFacts->clear();
    if (name.isEmpty())
        return;
    const std::optional<bitmap::PictureFacts> facts = bitmap::pictureFacts(folder, name);
    // No facts means the file is not taken as a BMP: only that message is shown, with no picture.
    if (!facts) {
        m_lblFileFacts->setText(base::ui("%1: BMP가 아니라 변환하지 않습니다.").arg(name));
        return;
    }
    QImage shown = module::previewBmp(readPicture(QDir(folder).filePath(name)));
    // The contents rectangle excludes the styled frame, so the picture is measured against the
    // room inside it.
    const QSize room = m_picFile->contentsRect().size();
    const bool reduced =
        !shown.isNull() && (shown.width() > room.width() || shown.height() > room.height());
    if (reduced) {
        // By a whole factor, so every dot shown stands for the same number of the module's.
        const int factor = std::max((shown.width() + room.width() - 1) / room.width(),
                                    (shown.height() + room.height() - 1) / room.height());
        // Fast transformation drops dots rather than blending them, so the reduced picture keeps
        // the module's sharp one-bit look.
        shown = shown.scaled(shown.size() / factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    m_picFile->setPixmap(QPixmap::fromImage(shown));
    QString text = base::ui("%1 x %2 점, %3비트, 레코드 %4 바이트")
                       .arg(facts->width)
                       .arg(facts->height)
                       .arg(facts->bitsPerDot)
                       .arg(bytesText(facts->recordBytes));
    // Only one note is added: a reduced picture is never null, so the two cases cannot both hold.
    if (reduced)
        text += u' ' + base::ui("(줄여서 보임)");
    else if (shown.isNull())
        text += u' ' + base::ui("(미리보기 없음)");
    // Trimmed, so a warning made only of spaces counts as none.
    const QString warning = bitmap::pictureWarning(facts->oneBit, facts->inverted).trimmed();
    if (!warning.isEmpty())
        text += u'\n' + warning + u' ' + base::ui("그림 준비...로 고치십시오.");
    m_lblFileFacts->setText(text);
}

void FilePreview::markList(const QString& folder, QListWidget* list)
{
    const QIcon warningIcon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    // Only files with picture facts add their record bytes; files that are not BMPs add nothing to
    // the total.
    qint64 total = 0;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const auto facts = bitmap::pictureFacts(folder, item->text());
        const QString warning =
            facts ? bitmap::pictureWarning(facts->oneBit, facts->inverted).trimmed() : QString();
        // Icon, tooltip and accessible text are set or cleared on every pass, so a file that has
        // since been fixed loses its mark.
        item->setIcon(warning.isEmpty() ? QIcon() : warningIcon);
        item->setToolTip(warning);
        item->setData(Qt::AccessibleTextRole,
                      warning.isEmpty() ? QVariant() : QVariant(item->text() + u' ' + warning));
        if (facts)
            total += facts->recordBytes;
    }
    // The total fits while it is equal to or under the download limit; only a total above it gets
    // the note that it does not fit.
    const QString line = base::ui("변환하면 %1 / %2 바이트")
                             .arg(bytesText(total), bytesText(protocol::kDownloadLimit));
    m_lblFolderTotal->setText(
        total > protocol::kDownloadLimit ? line + u' ' + base::ui("(모듈에 들어가지 않음)") : line);
}

} // namespace velix::panels
