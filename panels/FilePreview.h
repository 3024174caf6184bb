// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QLabel;
class QListWidget;
class QWidget;

namespace velix::panels {

// What the BMP tab tells before any download: the chosen file as the module will show it
// (its size, bits per dot and the bytes its record takes), the files the module would show
// wrongly marked in the file list, and the total the image file will have against the module's
// image memory.
class FilePreview : public QObject
{
    Q_OBJECT
public:
    // Where the picture, its facts and the folder's total go (in twips, each in its parent).
    struct Places
    {
        QWidget* pictureParent;
        QRect picture;
        QWidget* factsParent;
        QRect facts;
        QWidget* totalParent;
        QRect total;
    };
    FilePreview(QObject* parent, const Places& places);

    // Shows the file of folder (a name of the file list), or nothing for an empty name.
    void showFile(const QString& folder, const QString& name);
    // Marks the list's files that are not one bit per dot or white first, and shows the total
    // of the list's pictures.
    void markList(const QString& folder, QListWidget* list);

private:
    QLabel* m_picFile;
    QLabel* m_lblFileFacts;
    QLabel* m_lblFolderTotal;
};

} // namespace velix::panels
