// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QStringList>

class QComboBox;
class QFileSystemWatcher;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace velix::panels {

// The drive, directory and file lists that choose the folder to convert: Drive1 lists the
// mounted volumes, Dir1 the folder and its subfolders, File1 every file of the folder by
// name, case-insensitive. They start at the process's current directory.
class FolderLists : public QObject
{
    Q_OBJECT
public:
    explicit FolderLists(QWidget* parent);

    QString folder() const { return m_folder; }
    // The files the list shows now, in its order; it is not reread before a conversion.
    QStringList entries() const;
    void setFolder(const QString& path);
    // Leaves the selection on the last entry, as the conversion walks through them all.
    void selectLast();

    QComboBox* drive1() const { return m_drive1; }
    QListWidget* dir1() const { return m_dir1; }
    QListWidget* file1() const { return m_file1; }

signals:
    void folderChanged(const QString& folder);
    // The file list was filled again from the disk (a new folder, or a change in it).
    void listed();

private:
    void fillDrives();
    void onDriveChosen(int index);
    void onDirActivated(QListWidgetItem* item);
    void fill();

    QComboBox* m_drive1;
    QListWidget* m_dir1;
    QListWidget* m_file1;
    QString m_folder;
    QFileSystemWatcher* m_watcher = nullptr;
};

} // namespace velix::panels
