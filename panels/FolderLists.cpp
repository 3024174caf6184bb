// SPDX-License-Identifier: MIT
#include "panels/FolderLists.h"

#include "base/UiText.h"
#include "bitmap/FolderDownload.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStorageInfo>

namespace velix::panels {

namespace {
// Dir1 items keep their absolute folder path under this role; the heading item has none, so
// activating it does nothing.
constexpr int kPathRole = Qt::UserRole;
}

FolderLists::FolderLists(QWidget* parent)
    : QObject(parent), m_drive1(new QComboBox(parent)), m_dir1(new QListWidget(parent)),
      m_file1(new QListWidget(parent))
{
    m_drive1->setObjectName(QStringLiteral("Drive1"));
    m_drive1->setAccessibleName(base::ui("드라이브"));
    m_dir1->setObjectName(QStringLiteral("Dir1"));
    m_dir1->setAccessibleName(base::ui("폴더"));
    m_file1->setObjectName(QStringLiteral("File1"));
    m_file1->setAccessibleName(base::ui("파일"));
    // Drives are listed once, here; a volume mounted later does not appear in Drive1.
    fillDrives();
    connect(m_drive1, &QComboBox::activated, this, &FolderLists::onDriveChosen);
    connect(m_dir1, &QListWidget::itemActivated, this, &FolderLists::onDirActivated);
    // A file copied in, or the image file a conversion wrote, shows up without choosing the
    // folder again.
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { fill(); });
    // Comes after the watcher is made, as setFolder uses it; m_folder is still empty, so this
    // first call always starts watching and emits folderChanged.
    setFolder(QDir::currentPath());
}

void FolderLists::fillDrives()
{
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            m_drive1->addItem(QDir::toNativeSeparators(volume.rootPath()), volume.rootPath());
    }
}

void FolderLists::onDriveChosen(int index)
{
    // Connected to activated, a user's choice, so fill setting the current index does not lead
    // back here.
    setFolder(m_drive1->itemData(index).toString());
}

void FolderLists::onDirActivated(QListWidgetItem* item)
{
    // An item without a path, the folder's own heading, is ignored.
    const QString path = item->data(kPathRole).toString();
    if (!path.isEmpty())
        setFolder(path);
}

void FolderLists::setFolder(const QString& path)
{
    // Made absolute before comparing, so the same folder given another way only refills the lists
    // and emits no folderChanged.
    const QString folder = QDir(path).absolutePath();
    if (folder != m_folder) {
        // Only one folder is ever watched: the old path is dropped before the new one is added.
        if (!m_watcher->directories().isEmpty())
            m_watcher->removePaths(m_watcher->directories());
        m_watcher->addPath(folder);
        m_folder = folder;
        fill();
        emit folderChanged(m_folder);
        return;
    }
    fill();
}

// Lists the folder as it is on disk now; the chosen file stays chosen while it is there.
void FolderLists::fill()
{
    const QDir dir(m_folder);

    // Keeps the drive box quiet while its current index follows the folder.
    const QSignalBlocker quiet(m_drive1);
    // When the folder's volume root is not among the listed drives, findData gives -1 and the box
    // keeps its old choice.
    const int drive = m_drive1->findData(QStorageInfo(m_folder).rootPath());
    if (drive >= 0)
        m_drive1->setCurrentIndex(drive);

    // The folder itself heads the list, then the way up, then its subfolders.
    m_dir1->clear();
    auto* here = new QListWidgetItem(QDir::toNativeSeparators(m_folder), m_dir1);
    // Enabled but not selectable, and with no path, so the heading cannot be chosen or followed.
    here->setFlags(Qt::ItemIsEnabled);
    if (!dir.isRoot()) {
        auto* up = new QListWidgetItem(QStringLiteral(".."), m_dir1);
        // cleanPath resolves the "..", so "/data/a/b" leads to "/data/a".
        up->setData(kPathRole, QDir::cleanPath(m_folder + QStringLiteral("/..")));
    }
    const QDir::SortFlags byName = QDir::Name | QDir::IgnoreCase;
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, byName)) {
        // QDir lets a link to a device through as a folder; only what leads to a folder is one.
        if (!sub.isDir())
            continue;
        auto* item = new QListWidgetItem(sub.fileName(), m_dir1);
        item->setData(kPathRole, sub.absoluteFilePath());
    }

    // The chosen name is taken before the list is cleared and chosen again only if a file of
    // exactly that name is still listed.
    const QListWidgetItem* chosen = m_file1->currentItem();
    const QString chosenName = chosen ? chosen->text() : QString();
    m_file1->clear();
    m_file1->addItems(bitmap::folderEntries(m_folder));
    const QList<QListWidgetItem*> again = m_file1->findItems(chosenName, Qt::MatchExactly);
    if (!chosenName.isEmpty() && !again.isEmpty())
        m_file1->setCurrentItem(again.front());
    // Emitted after every fill, a new folder or a change on disk in the same one.
    emit listed();
}

QStringList FolderLists::entries() const
{
    QStringList names;
    for (int i = 0; i < m_file1->count(); ++i)
        names << m_file1->item(i)->text();
    return names;
}

void FolderLists::selectLast()
{
    // Does nothing on an empty list.
    if (m_file1->count() > 0)
        m_file1->setCurrentRow(m_file1->count() - 1);
}

} // namespace velix::panels
