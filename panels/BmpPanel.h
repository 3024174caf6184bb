// SPDX-License-Identifier: MIT
#pragma once

#include "bitmap/DownloadMachine.h"
#include "bitmap/ImageFile.h"

#include <QFrame>
#include <QPointer>
#include <functional>

class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace velix::bitmap {
class DirectLoadRun;
class DownloadRun;
} // namespace velix::bitmap

namespace velix::panels {

class FilePreview;
class FolderLists;
class PacketSender;

// The BMP panel, fraBMP: converts a folder's BMP files into the image file and downloads it
// into the module's image memory, shows a stored image, and sends one BMP file directly.
class BmpPanel : public QFrame
{
    Q_OBJECT
public:
    BmpPanel(PacketSender& sender, bitmap::ImageTotal& total, QWidget* parent = nullptr);
    ~BmpPanel() override;

    FolderLists& folderLists() { return *m_lists; }
    // Stops a download after the block under way; it sends nothing, so the window leaves it
    // usable while the download holds the input.
    QPushButton* cancelButton() const { return m_cancel; }
    // Asks for the file to load directly; an empty path means the user cancelled. Tests put
    // in their own instead of the dialog.
    void setFileChooser(std::function<QString()> choose) { m_chooseFile = std::move(choose); }
    // Where the direct load's dialog opens; the folder list's folder until a file is chosen.
    QString directLoadFolder() const;
    void setDirectLoadFolder(const QString& folder) { m_directLoadFolder = folder; }
    // Opens "그림 준비" for the tab's folder, with source as its picture when given; the dialog
    // stays open beside the window.
    void preparePicture(const QString& source = QString());

signals:
    void directLoadFolderChanged(const QString& folder);
    // A download of `folder` or a direct load of `file` at x, y, layer starts now: its first
    // byte follows. The traffic monitor records it so a script can say it in one line.
    void downloadStarting(const QString& folder);
    void directLoadStarting(const QString& file, int x, int y, int layer);

protected:
    // Picture files dropped on the tab open "그림 준비", one for each.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildDownloadFrame();
    void buildShowImageRow();
    void buildDirectLoadRow();
    void buildPictureRow();
    void showChosenFile();
    void download();
    void showDownloadProgress(int value, int maximum);
    void onDownloadEnd(bitmap::DownloadEnd how);
    void directLoad();
    void onDirectLoadEnd(qsizetype sent, qsizetype size);
    QString chooseWithDialog();
    void notice(const QString& title, const QString& text);

    PacketSender& m_sender;
    bitmap::ImageTotal& m_total;
    FolderLists* m_lists = nullptr;
    FilePreview* m_preview = nullptr;
    QProgressBar* m_gagUsage = nullptr;
    QProgressBar* m_gagStatus = nullptr;
    QLabel* m_lblStatus = nullptr;
    QLabel* m_lblProgress = nullptr;
    QPushButton* m_cancel = nullptr;
    QLineEdit* m_text69 = nullptr;
    QLineEdit* m_text70 = nullptr;
    QLineEdit* m_text71 = nullptr;
    QLineEdit* m_text75 = nullptr;
    QPointer<bitmap::DownloadRun> m_run;
    QPointer<bitmap::DirectLoadRun> m_directRun;
    std::function<QString()> m_chooseFile;
    QString m_directLoadFolder;
};

} // namespace velix::panels
