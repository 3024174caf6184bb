// SPDX-License-Identifier: MIT
#include "panels/BmpPanel.h"

#include "base/UiText.h"
#include "bitmap/Converter.h"
#include "bitmap/DirectLoadFile.h"
#include "bitmap/DirectLoadRun.h"
#include "bitmap/DownloadRun.h"
#include "bitmap/FolderDownload.h"
#include "link/SerialLink.h"
#include "panels/FilePreview.h"
#include "panels/FolderLists.h"
#include "panels/HeadedRows.h"
#include "panels/PacketSender.h"
#include "panels/PanelWidgets.h"
#include "panels/PictureDialog.h"
#include "panels/Twips.h"
#include "protocol/CommandTable.h"
#include "protocol/DownloadWords.h"
#include "protocol/Packet.h"

#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace velix::panels {

using namespace velix::protocol;
using namespace velix::bitmap;

namespace {

// The memory bar's scale. The module takes 102,400 bytes of image records (kDownloadLimit);
// the bar keeps the scale the panel has always drawn, 2 KiB more (104,448), so an image file
// at the limit fills it to 98 %. The limit alone decides: a conversion past it fails and
// leaves the bar as it was.
constexpr int kUsageMaximum = kDownloadLimit + 2 * 1024;
// Sizes here, and every rectangle below, are in twips, the unit that placeTwips and the add
// helpers take. A button in a row is kButtonWidth by kButtonHeight.
constexpr int kButtonWidth = 1695, kButtonHeight = 495;

// This is the title of the notices for a download that cannot be prepared, a direct load file that
// cannot be read, and most download ends. A line error uses its own title.
const QString kTitle = QStringLiteral("Error !");

// Makes a bar from 0 to maximum that starts empty, shows no percent text and is placed in twips
// inside parent.
QProgressBar* addBar(QWidget* parent, const char* name, int maximum, QRect twips)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, maximum);
    bar->setValue(0);
    bar->setTextVisible(false);
    placeTwips(bar, twips.x(), twips.y(), twips.width(), twips.height());
    return bar;
}

} // namespace

BmpPanel::BmpPanel(PacketSender& sender, ImageTotal& total, QWidget* parent)
    : QFrame(parent), m_sender(sender), m_total(total)
{
    setObjectName(QStringLiteral("fraBMP"));
    setAccessibleName(base::ui("BMP관리"));
    // The default chooser opens a file dialog. It is set before the rows are built, and
    // setFileChooser replaces it later.
    m_chooseFile = [this] { return chooseWithDialog(); };
    buildDownloadFrame();
    buildShowImageRow();
    buildDirectLoadRow();
    // This must follow buildDownloadFrame, because it reads m_lists, which that step creates, to
    // find the frame and the file list.
    buildPictureRow();
    // Without this, Qt delivers no drag or drop to dragEnterEvent and dropEvent.
    setAcceptDrops(true);
}

BmpPanel::~BmpPanel() = default;

void BmpPanel::buildDownloadFrame()
{
    QGroupBox* frame =
        addGroup(this, "Frame6", base::ui("BMP 파일 다운로드"), {240, 120, 10095, 5400});
    // The drive, folder and file lists live in the download frame. Their folder is the one that
    // download and the picture dialog use.
    m_lists = new FolderLists(frame);
    placeTwips(m_lists->drive1(), 240, 360, 3000, 345);
    placeTwips(m_lists->dir1(), 240, 780, 3000, 4380);
    placeTwips(m_lists->file1(), 3360, 360, 3000, 2700);

    auto* download = addButton(frame, "Command38", base::ui("BMP파일 다운로드 하기 "),
                               {6480, 360, 3375, kButtonHeight});
    connect(download, &QPushButton::clicked, this, &BmpPanel::download);
    // What follows the request depends on the module's answers and on the converted folder.
    setPreview(download, [] {
        return Preview{kDownloadRequest.toByteArray(),
                       base::ui("폴더의 BMP 파일을 변환한 뒤 다운로드: %1 …"),
                       {}};
    });
    addLabel(frame, "Label54", base::ui("메모리사용량"), {6480, 960, 3375, kLabelHeight});
    // The bar is scaled to kUsageMaximum, so a converted total of 51,200 bytes draws about 49 %.
    m_gagUsage = addBar(frame, "gagUsage", kUsageMaximum, {6480, 1230, 3375, 255});
    // The 100 is only a starting range. The progress handlers set the maximum from each run.
    m_gagStatus = addBar(frame, "gagStatus", 100, {6480, 1620, 3375, 255});
    m_lblStatus = addLabel(frame, "lblStatus", QString(), {6480, 2520, 3375, 2040});
    m_lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblStatus->setFrameShape(QFrame::StyledPanel);
    // A long line (a warning, the cancel's message) wraps instead of being cut at the edge.
    m_lblStatus->setWordWrap(true);
    m_lblProgress = addLabel(frame, "lblProgress", QString(), {6480, 4665, 2055, kButtonHeight});
    m_lblProgress->setWordWrap(true);
    m_cancel = addButton(frame, "cmdCancel", base::ui("취소"), {8655, 4665, 1200, kButtonHeight});
    // The button is enabled only while a download runs: download turns it on, and onDownloadEnd or
    // a click turns it off.
    m_cancel->setEnabled(false);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // m_run is a QPointer, so a run that is already deleted reads as null here. Only the
        // download is cancelled, not a direct load.
        if (m_run)
            m_run->cancel();
        m_cancel->setEnabled(false);
    });
}

void BmpPanel::buildShowImageRow()
{
    const int top = 6000;
    auto* show =
        addButton(this, "Command39", base::ui("BMP 표시"), {240, top, kButtonWidth, kButtonHeight});
    const std::vector<int> col =
        addHeading(this, "Label53", QStringLiteral("X           Y               Number    Layer"),
                   2040, top - 300);
    // The fields come back in the order listed, so f[0] to f[3] are X, Y, Number and Layer, the
    // order in which sendOnClick gives them to ShowBmp.
    const auto f = addFieldsUnder(this, col, top + 30,
                                  {{"Text72", "50", QT_TRID_NOOP("BMP 표시 X")},
                                   {"Text73", "50", QT_TRID_NOOP("BMP 표시 Y")},
                                   {"Text74", "000", QT_TRID_NOOP("BMP 표시 Number")},
                                   {"Text76", "2", QT_TRID_NOOP("BMP 표시 Layer")}});
    sendOnClick(m_sender, show, CommandId::ShowBmp, f[0], f[1], f[2], f[3]);
}

void BmpPanel::buildDirectLoadRow()
{
    const int top = 6900;
    auto* load = addButton(this, "Command37", base::ui("BMP 직접 로드"),
                           {240, top, kButtonWidth, kButtonHeight});
    connect(load, &QPushButton::clicked, this, &BmpPanel::directLoad);
    const std::vector<int> col =
        addHeading(this, "Label50", QStringLiteral("X          Y         Layer"), 2040, top - 300);
    const auto f = addFieldsUnder(this, col, top + 30,
                                  {{"Text70", "0", QT_TRID_NOOP("BMP 직접 로드 X")},
                                   {"Text71", "0", QT_TRID_NOOP("BMP 직접 로드 Y")},
                                   {"Text75", "2", QT_TRID_NOOP("BMP 직접 로드 Layer")}});
    // These are kept because directLoad and the preview read them at click time, not now.
    m_text70 = f[0];
    m_text71 = f[1];
    m_text75 = f[2];
    // The preview builds the same LoadBmp head that directLoad sends from the three fields, and
    // its form text says that the file's bytes follow.
    setPreview(load, [this] {
        Preview head = previewPacket(command(CommandId::LoadBmp),
                                     {fieldRef(m_text70), fieldRef(m_text71), fieldRef(m_text75)});
        head.form = base::ui("%1, 그 뒤 고른 BMP 파일의 내용");
        return head;
    });
    // Pressing Enter in any of the three fields presses the load button.
    for (QLineEdit* field : f)
        pressOnEnter(field, load);
    m_text69 = addField(this, "Text69", QString(), base::ui("BMP 파일 경로"),
                        {4440, top + 30, 3000, kFieldHeight});
    // The field is read-only: only directLoad fills it, with the chosen path in native separators.
    m_text69->setReadOnly(true);
    auto* notice = addLabel(this, "Label51",
                            base::ui("BMP 파일은 반드시 흑백  비트맵 파일로 저장되어야 합니다."),
                            {4440, top + 420, 6000, kLabelHeight});
    notice->setWordWrap(true);
}

// Under the file list, the chosen file as the module will show it; under the bars, what the
// folder's pictures will take of the module's image memory; beside the rows below, the chosen
// file's facts and the way to prepare a picture.
void BmpPanel::buildPictureRow()
{
    auto* frame = m_lists->file1()->parentWidget();
    // These are three parents, each with a twips rectangle. By their coordinates, the first lies
    // under the file list, the second sits on the panel beside the rows below, and the third lies
    // under the bars.
    m_preview = new FilePreview(this, {frame,
                                       {3360, 3120, 3000, 2040},
                                       this,
                                       {5760, 5580, 4695, 840},
                                       frame,
                                       {6480, 1950, 3375, 510}});
    auto* prepare = addButton(this, "cmdPicture", base::ui("그림 준비..."),
                              {7560, 6480, kButtonWidth, kButtonHeight});
    // A chosen file that Qt reads as a picture becomes the dialog's source.
    connect(prepare, &QPushButton::clicked, this, [this] {
        const QListWidgetItem* chosen = m_lists->file1()->currentItem();
        // With nothing chosen, the path is empty, and so is the source.
        const QString path = chosen ? QDir(m_lists->folder()).filePath(chosen->text()) : QString();
        // A file that does not exist, or that QImageReader cannot read, opens the dialog without a
        // source.
        const bool picture = QFileInfo(path).isFile() && QImageReader(path).canRead();
        preparePicture(picture ? path : QString());
    });
    // A warning icon as high as a line of text, so marked rows stay as high as the others.
    const int line = m_lists->file1()->fontMetrics().height();
    m_lists->file1()->setIconSize(QSize(line, line));
    // Each listing re-marks the files and refreshes the preview, since the chosen item may have
    // changed with the list.
    connect(m_lists, &FolderLists::listed, this, [this] {
        m_preview->markList(m_lists->folder(), m_lists->file1());
        showChosenFile();
    });
    connect(m_lists->file1(), &QListWidget::currentItemChanged, this, &BmpPanel::showChosenFile);
    // The connection above covers only later listings, so this marks the list that is already
    // shown.
    m_preview->markList(m_lists->folder(), m_lists->file1());
}

void BmpPanel::showChosenFile()
{
    const QListWidgetItem* chosen = m_lists->file1()->currentItem();
    // When no item is chosen, an empty name is passed.
    m_preview->showFile(m_lists->folder(), chosen ? chosen->text() : QString());
}

void BmpPanel::preparePicture(const QString& source)
{
    // Each call makes a new dialog, parented to the panel and deleted when it closes. show()
    // leaves it modeless.
    auto* dialog = new PictureDialog(m_lists->folder(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (!source.isEmpty())
        dialog->setSource(source);
    dialog->show();
}

void BmpPanel::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // A drag is taken only if at least one of its URLs is a local file.
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

void BmpPanel::dropEvent(QDropEvent* event)
{
    // Each local file opens its own dialog, and other URLs are skipped.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            preparePicture(url.toLocalFile());
    }
    event->acceptProposedAction();
}

void BmpPanel::notice(const QString& title, const QString& text)
{
    showNotice(this, title, text);
}

// Converts first; only a conversion that completed, with a total the module can hold, is
// downloaded, and the image file is read whole before the first byte goes out.
void BmpPanel::download()
{
    // Only one download runs at a time: m_run stays set until the finished run is deleted. Without
    // write access, nothing happens.
    if (m_run || !m_sender.mayWrite())
        return;
    const QString folder = m_lists->folder();
    // Converts the listed entries. The conversion's status, total and problem decide everything
    // that follows.
    const FolderDownload prepared = prepareDownload(folder, m_lists->entries());
    const Conversion& conversion = prepared.conversion;
    m_lists->selectLast();
    m_lblStatus->setText(conversion.status);
    if (conversion.ok) {
        // The shared total takes any completed conversion, but the bar moves only when the total
        // fits its range.
        m_total.bytes = conversion.total;
        if (conversion.total <= kUsageMaximum)
            m_gagUsage->setValue(conversion.total);
    }
    // When the download is not ready, the notice explains why and nothing is sent, although the
    // status and usage already show the conversion.
    if (!prepared.ready()) {
        notice(kTitle, prepared.problem);
        return;
    }
    m_run = new DownloadRun(m_sender.link(), prepared.image, conversion.total, this);
    connect(m_run, &DownloadRun::progress, this, &BmpPanel::showDownloadProgress);
    connect(m_run, &DownloadRun::finished, this, &BmpPanel::onDownloadEnd);
    m_cancel->setEnabled(true);
    // Emitted before start, so that a listener records it ahead of the first byte.
    emit downloadStarting(QDir(folder).absolutePath());
    m_run->start();
}

// Beside the bar: the blocks the module has answered, and the line time the rest will take.
void BmpPanel::showDownloadProgress(int value, int maximum)
{
    // The run reports its own scale, so the maximum is set on every update.
    m_gagStatus->setMaximum(maximum);
    m_gagStatus->setValue(value);
    const DownloadMachine& machine = m_run->machine();
    const auto left = machine.timeLeft(m_sender.link().baudRate());
    // Rounds the remaining milliseconds up to whole seconds: 2,001 ms shows 3 seconds, and 0 shows
    // 0.
    const qint64 seconds = (left.count() + 999) / 1000;
    m_lblProgress->setText(base::ui("블록 %1/%2, 남은 시간 약 %3초")
                               .arg(machine.blocksDone())
                               .arg(machine.blockCount())
                               .arg(seconds));
}

void BmpPanel::onDownloadEnd(DownloadEnd how)
{
    // deleteLater is used because this runs from the run's own signal. Until the deletion happens,
    // m_run stays set and download() still refuses to start.
    m_run->deleteLater();
    m_cancel->setEnabled(false);
    m_lblProgress->clear();
    switch (how) {
    // A normal end appends its text to the status, under the conversion's lines.
    case DownloadEnd::Done:
    case DownloadEnd::Cancelled:
        m_gagStatus->setValue(0);
        m_lblStatus->setText(m_lblStatus->text() + QStringLiteral("\r\n") + downloadEndText(how));
        break;
    // When there is no answer or the module is old, only a notice appears, and both bars keep
    // their values.
    case DownloadEnd::NoAnswer:
    case DownloadEnd::NoAnswerSoonAfterStop:
    case DownloadEnd::OldModule:
        notice(kTitle, downloadEndText(how));
        break;
    // A line error resets the progress bar and uses its own title.
    case DownloadEnd::LineError:
        m_gagStatus->setValue(0);
        notice(QStringLiteral("ERROR !"), downloadEndText(how));
        break;
    }
}

QString BmpPanel::directLoadFolder() const
{
    // m_directLoadFolder is empty until a file is chosen or setDirectLoadFolder sets it.
    return m_directLoadFolder.isEmpty() ? m_lists->folder() : m_directLoadFolder;
}

QString BmpPanel::chooseWithDialog()
{
    return QFileDialog::getOpenFileName(this, QStringLiteral("BMP File"), directLoadFolder(),
                                        QStringLiteral(" BMP (*.BMP *.bmp);; All files (*)"));
}

// The file is read and checked before anything is written: a file that cannot be sent sends
// nothing, rather than a head that leaves the module waiting for a picture that never comes.
void BmpPanel::directLoad()
{
    // Only one direct load runs at a time, and without write access nothing happens.
    if (m_directRun || !m_sender.mayWrite())
        return;
    const QString path = m_chooseFile();
    // An empty path means the choice was cancelled, so the path field and the folder stay as they
    // were.
    if (path.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(path);
    m_text69->setText(shown);
    const QString folder = QFileInfo(path).absolutePath();
    // The signal fires only when the folder actually changes.
    if (folder != m_directLoadFolder) {
        m_directLoadFolder = folder;
        emit directLoadFolderChanged(folder);
    }
    // The head is built from the three fields. When they do not build a packet, the file is never
    // read.
    std::optional<QByteArray> head = m_sender.build(
        command(CommandId::LoadBmp), {fieldRef(m_text70), fieldRef(m_text71), fieldRef(m_text75)});
    if (!head)
        return;
    base::Result<QByteArray> file = readDirectLoadFile(path);
    if (!file) {
        notice(kTitle, QStringLiteral("File Open Error :") + shown + u'\n' + file.error());
        return;
    }
    // The size is kept for the end handler, which compares it with the bytes sent.
    const qsizetype size = file->size();
    const CommandSpec& load = command(CommandId::LoadBmp);
    // The signal reports x, y and layer as decoded from the head's bytes, so it names the values
    // that are sent, not the field text.
    const std::vector<int> place = decodeParams(load, *head);
    emit directLoadStarting(QFileInfo(path).absoluteFilePath(), load.param(place, "x"),
                            load.param(place, "y"), load.param(place, "layer"));
    // The head and the file move into the run, which owns them from here on.
    m_directRun =
        new DirectLoadRun(m_sender.link(), std::move(*head), std::move(file).value(), this);
    connect(m_directRun, &DirectLoadRun::progress, this, [this](qsizetype sent, qsizetype total) {
        // The bar counts in kibibytes, so a file of any size fits its range.
        m_gagStatus->setMaximum(int(std::max<qsizetype>(1, total / 1024)));
        m_gagStatus->setValue(int(sent / 1024));
    });
    // This is connected before deleteLater, so the handler runs while the run still exists. size
    // is the file's length when it was read.
    connect(m_directRun, &DirectLoadRun::finished, this,
            [this, size](qsizetype sent) { onDirectLoadEnd(sent, size); });
    connect(m_directRun, &DirectLoadRun::finished, m_directRun, &QObject::deleteLater);
    m_directRun->start();
}

void BmpPanel::onDirectLoadEnd(qsizetype sent, qsizetype size)
{
    // Replaces the status rather than appending to it, and names both counts when the run stopped
    // short.
    m_gagStatus->setValue(0);
    const QString line = sent == size
                             ? base::ui("BMP 직접 로드: %1 바이트를 보냈습니다.").arg(sent)
                             : base::ui("BMP 직접 로드: 파일 %2 바이트 중 %1 바이트만 보냈습니다.")
                                   .arg(sent)
                                   .arg(size);
    m_lblStatus->setText(line);
}

} // namespace velix::panels
