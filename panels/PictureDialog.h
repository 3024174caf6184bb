// SPDX-License-Identifier: MIT
#pragma once

#include "bitmap/PicturePreparation.h"

#include <QDialog>
#include <QImage>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace velix::panels {

// "그림 준비": any picture Qt can read made into a one-bit BMP the module shows as it looks,
// saved into the BMP tab's folder. The preview is drawn from the very bytes that would be
// saved, as the module draws them after a download, beside the source.
class PictureDialog : public QDialog
{
    Q_OBJECT
public:
    PictureDialog(const QString& folder, QWidget* parent = nullptr);

    // Reads the picture to prepare; false (with the reason shown in the dialog) when Qt
    // cannot read it.
    bool setSource(const QString& path);
    // Asks for the source picture; an empty path means the user cancelled. Tests put in their
    // own instead of the file dialog.
    void setSourceChooser(std::function<QString()> choose) { m_chooseSource = std::move(choose); }
    // The bytes "저장" writes now: a one-bit BMP as Paint writes it.
    QByteArray pictureBytes() const { return m_bytes; }
    // How many times the source was scaled; a change of the dots alone does not scale again.
    int scalings() const { return m_preparation.scalings(); }

signals:
    // A picture was written to this path.
    void saved(const QString& path);

private:
    QWidget* buildSourceRow();
    QWidget* buildSizeBox();
    QWidget* buildDotsBox();
    QWidget* buildViews();
    QWidget* buildSaveRow();
    void chooseSource();
    void onWidthEdited(int width);
    void onHeightEdited(int height);
    void setPictureSize(QSize size);
    void remakeDots();
    void save();
    void setMessage(const QString& text);

    QString m_folder;
    bitmap::PicturePreparation m_preparation;
    QByteArray m_bytes;
    std::function<QString()> m_chooseSource;

    QLineEdit* m_txtSource = nullptr;
    QLabel* m_lblSourceSize = nullptr;
    QSpinBox* m_spnWidth = nullptr;
    QSpinBox* m_spnHeight = nullptr;
    QCheckBox* m_chkFit = nullptr;
    QRadioButton* m_optThreshold = nullptr;
    QRadioButton* m_optDither = nullptr;
    QSlider* m_sldThreshold = nullptr;
    QLabel* m_lblThreshold = nullptr;
    QCheckBox* m_chkInvert = nullptr;
    QLabel* m_picSource = nullptr;
    QLabel* m_picPreview = nullptr;
    QLineEdit* m_txtName = nullptr;
    QPushButton* m_cmdSave = nullptr;
    QLabel* m_lblMessage = nullptr;
};

} // namespace velix::panels
