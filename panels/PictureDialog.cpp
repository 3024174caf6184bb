// SPDX-License-Identifier: MIT
#include "panels/PictureDialog.h"

#include "base/UiText.h"
#include "bitmap/ImageFile.h"
#include "module/PicturePreview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velix::panels {

using bitmap::kScreenHeight;
using bitmap::kScreenWidth;

namespace {

// Sets both the objectName and the accessible name, and returns the widget so it can be created,
// named and stored in one expression.
template <typename W> W* named(W* w, const char* name, const QString& accessible)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setAccessibleName(accessible);
    return w;
}

// A heading's own text is its accessible name.
QLabel* headingLabel(const char* name, const QString& text)
{
    return named(new QLabel(text), name, text);
}

// A frame the size of the module's screen, so the preview shows each dot as one pixel.
QLabel* pictureFrame(const char* name, const QString& accessible)
{
    auto* label = named(new QLabel, name, accessible);
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(Qt::AlignCenter);
    // frameWidth is the width of one side, so adding it twice leaves the inside exactly
    // kScreenWidth x kScreenHeight. For example, a width of 1 makes the label 2 pixels wider and 2
    // pixels taller than the screen.
    const int frame = 2 * label->frameWidth();
    label->setFixedSize(kScreenWidth + frame, kScreenHeight + frame);
    return label;
}

// Built from the formats QImageReader reports at call time, such as "*.png *.jpg". The last entry
// lets the user pick any file, and setSource then refuses one that cannot be read.
QString imageFilter()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return base::ui("그림 파일") + QStringLiteral(" (") + patterns.join(u' ') +
           QStringLiteral(");; All files (*)");
}

} // namespace

PictureDialog::PictureDialog(const QString& folder, QWidget* parent)
    : QDialog(parent), m_folder(folder)
{
    setObjectName(QStringLiteral("dlgPicture"));
    setWindowTitle(base::ui("그림 준비"));
    setAccessibleName(base::ui("그림 준비"));
    // By default the source is chosen with a file dialog opened in the dialog's folder.
    // setSourceChooser can replace it.
    m_chooseSource = [this] {
        return QFileDialog::getOpenFileName(this, base::ui("그림 파일 열기"), m_folder,
                                            imageFilter());
    };
    // The builders create the member widgets. Each builder sets its initial values before it
    // connects its handlers, so no handler runs while later members are still null.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildSourceRow());
    auto* options = new QHBoxLayout;
    options->addWidget(buildSizeBox());
    options->addWidget(buildDotsBox(), 1);
    layout->addLayout(options);
    layout->addWidget(buildViews());
    layout->addWidget(buildSaveRow());
    m_lblMessage = named(new QLabel, "lblMessage", base::ui("그림 준비 결과"));
    m_lblMessage->setWordWrap(true);
    layout->addWidget(m_lblMessage);
    // Must follow buildSaveRow, which creates the button. Saving stays off until setSource
    // succeeds.
    m_cmdSave->setEnabled(false);
}

QWidget* PictureDialog::buildSourceRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    auto* heading = headingLabel("lblSource", base::ui("원본 파일"));
    m_txtSource = named(new QLineEdit, "txtSource", base::ui("원본 파일"));
    // The path is shown but never edited. The only way to change the source is the open button.
    m_txtSource->setReadOnly(true);
    heading->setBuddy(m_txtSource);
    auto* open = named(new QPushButton(base::ui("열기...")), "cmdSource", base::ui("열기..."));
    connect(open, &QPushButton::clicked, this, &PictureDialog::chooseSource);
    m_lblSourceSize = named(new QLabel, "lblSourceSize", base::ui("원본 크기"));
    layout->addWidget(heading);
    layout->addWidget(m_txtSource, 1);
    layout->addWidget(open);
    layout->addWidget(m_lblSourceSize);
    return row;
}

QWidget* PictureDialog::buildSizeBox()
{
    auto* box = named(new QGroupBox(base::ui("크기 (점)")), "fraSize", base::ui("크기 (점)"));
    auto* layout = new QGridLayout(box);
    m_spnWidth = named(new QSpinBox, "spnWidth", base::ui("너비"));
    // The ranges keep each side between 1 dot and the screen's size, so a value outside that range
    // is clamped by the spin box.
    m_spnWidth->setRange(1, kScreenWidth);
    m_spnHeight = named(new QSpinBox, "spnHeight", base::ui("높이"));
    m_spnHeight->setRange(1, kScreenHeight);
    // Room for the widest value, whatever the style's arrows take.
    for (QSpinBox* spin : {m_spnWidth, m_spnHeight})
        spin->setMinimumWidth(spin->sizeHint().width() +
                              spin->fontMetrics().horizontalAdvance(QStringLiteral("00")));
    m_chkFit = named(new QCheckBox(base::ui("비율 유지")), "chkFit", base::ui("비율 유지"));
    m_chkFit->setChecked(true);
    auto* widthHeading = headingLabel("lblWidth", base::ui("너비"));
    auto* heightHeading = headingLabel("lblHeight", base::ui("높이"));
    widthHeading->setBuddy(m_spnWidth);
    heightHeading->setBuddy(m_spnHeight);
    layout->addWidget(widthHeading, 0, 0);
    layout->addWidget(m_spnWidth, 0, 1);
    layout->addWidget(heightHeading, 1, 0);
    layout->addWidget(m_spnHeight, 1, 1);
    layout->addWidget(m_chkFit, 2, 0, 1, 2);
    // valueChanged fires for user edits. setPictureSize blocks these signals while it writes both
    // boxes, so its own writes do not call back here.
    connect(m_spnWidth, &QSpinBox::valueChanged, this, &PictureDialog::onWidthEdited);
    connect(m_spnHeight, &QSpinBox::valueChanged, this, &PictureDialog::onHeightEdited);
    // Turning the aspect option on recomputes the height from the current width. Turning it off
    // passes the current values through unchanged, but the dots are still made again.
    connect(m_chkFit, &QCheckBox::toggled, this, [this] { onWidthEdited(m_spnWidth->value()); });
    return box;
}

QWidget* PictureDialog::buildDotsBox()
{
    auto* box = named(new QGroupBox(base::ui("점 만들기")), "fraDots", base::ui("점 만들기"));
    auto* layout = new QGridLayout(box);
    m_optThreshold =
        named(new QRadioButton(base::ui("문턱값")), "optThreshold", base::ui("문턱값"));
    m_optThreshold->setChecked(true);
    m_optDither = named(new QRadioButton(base::ui("오차 확산 디더링")), "optDither",
                        base::ui("오차 확산 디더링"));
    // The button group keeps the two methods exclusive.
    auto* group = new QButtonGroup(box);
    group->addButton(m_optThreshold);
    group->addButton(m_optDither);
    m_sldThreshold = named(new QSlider(Qt::Horizontal), "sldThreshold", base::ui("문턱값"));
    m_sldThreshold->setRange(0, 255);
    // The slider starts at the threshold DotOptions has by default.
    m_sldThreshold->setValue(bitmap::DotOptions{}.threshold);
    m_lblThreshold = named(new QLabel, "lblThreshold", base::ui("문턱값"));
    m_lblThreshold->setNum(m_sldThreshold->value());
    // Room for four digits keeps the label from resizing as the value changes between one and
    // three digits.
    m_lblThreshold->setMinimumWidth(
        m_lblThreshold->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    m_chkInvert = named(new QCheckBox(base::ui("반전")), "chkInvert", base::ui("반전"));
    layout->addWidget(m_optThreshold, 0, 0);
    layout->addWidget(m_sldThreshold, 0, 1);
    layout->addWidget(m_lblThreshold, 0, 2);
    layout->addWidget(m_optDither, 1, 0, 1, 3);
    layout->addWidget(m_chkInvert, 2, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    connect(m_sldThreshold, &QSlider::valueChanged, this, [this](int value) {
        m_lblThreshold->setNum(value);
        remakeDots();
    });
    // Only the threshold button is connected. It toggles off when dither is chosen, so this one
    // connection handles both choices and enables the slider only for threshold.
    connect(m_optThreshold, &QRadioButton::toggled, this, [this](bool threshold) {
        m_sldThreshold->setEnabled(threshold);
        remakeDots();
    });
    connect(m_chkInvert, &QCheckBox::toggled, this, &PictureDialog::remakeDots);
    return box;
}

QWidget* PictureDialog::buildViews()
{
    auto* views = new QWidget;
    auto* layout = new QGridLayout(views);
    layout->setContentsMargins({});
    m_picSource = pictureFrame("picSource", base::ui("원본"));
    m_picPreview = pictureFrame("picPreview", base::ui("모듈에 보이는 모습"));
    layout->addWidget(headingLabel("lblSourceView", base::ui("원본")), 0, 0);
    layout->addWidget(headingLabel("lblPreviewView", base::ui("모듈에 보이는 모습")), 0, 1);
    layout->addWidget(m_picSource, 1, 0);
    layout->addWidget(m_picPreview, 1, 1);
    return views;
}

QWidget* PictureDialog::buildSaveRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    auto* heading = headingLabel("lblName", base::ui("파일 이름"));
    m_txtName = named(new QLineEdit, "txtName", base::ui("파일 이름"));
    heading->setBuddy(m_txtName);
    m_cmdSave = named(new QPushButton(base::ui("저장")), "cmdSave", base::ui("저장"));
    auto* close = named(new QPushButton(base::ui("닫기")), "cmdClose", base::ui("닫기"));
    connect(m_cmdSave, &QPushButton::clicked, this, &PictureDialog::save);
    // Closing rejects the dialog. Whether anything was saved is reported only by the saved signal.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(heading);
    layout->addWidget(m_txtName, 1);
    layout->addWidget(m_cmdSave);
    layout->addWidget(close);
    return row;
}

void PictureDialog::chooseSource()
{
    const QString path = m_chooseSource();
    // An empty path from the chooser means the user cancelled, and the current source stays.
    if (!path.isEmpty())
        setSource(path);
}

bool PictureDialog::setSource(const QString& path)
{
    // A pipe or a device would keep the reader waiting; only a file is read.
    if (!QFileInfo(path).isFile()) {
        setMessage(base::ui("그림 파일이 아닙니다: %1").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    base::Result<bitmap::PictureSource> source = bitmap::readPictureSource(path);
    if (!source) {
        // The reader's own reason follows the path on a second line.
        setMessage(base::ui("그림을 읽을 수 없습니다: %1").arg(QDir::toNativeSeparators(path)) +
                   u'\n' + source.error());
        return false;
    }
    // Scaled from the previous source, even when the size stays: a new preparation.
    m_preparation = bitmap::PicturePreparation(std::move(source).value());
    m_bytes.clear();
    const QImage& image = m_preparation.source().image;
    const QSize full = m_preparation.source().fullSize;
    m_txtSource->setText(QDir::toNativeSeparators(path));
    m_lblSourceSize->setText(base::ui("%1 x %2 점").arg(full.width()).arg(full.height()));
    // completeBaseName drops only the last suffix, so "logo.v2.png" is offered as "logo.v2.bmp".
    m_txtName->setText(QFileInfo(path).completeBaseName() + QStringLiteral(".bmp"));
    // The source as it is when it fits beside the preview, reduced when it does not.
    const bool large = image.width() > kScreenWidth || image.height() > kScreenHeight;
    m_picSource->setPixmap(
        QPixmap::fromImage(large ? image.scaled(kScreenWidth, kScreenHeight, Qt::KeepAspectRatio,
                                                Qt::SmoothTransformation)
                                 : image));
    m_cmdSave->setEnabled(true);
    setMessage(QString());
    // A picture that fits the screen keeps its size; a larger one is fitted to the screen.
    setPictureSize(m_preparation.fitted(full.boundedTo(QSize(kScreenWidth, kScreenHeight))));
    return true;
}

// With the aspect kept, the side the user edits sets the other; each side stays on screen.
void PictureDialog::onWidthEdited(int width)
{
    // With the aspect kept, the edited width and the whole screen height are the bounds given to
    // fitted. Without it, the other box's value is used as it is.
    if (m_chkFit->isChecked())
        setPictureSize(m_preparation.fitted({width, kScreenHeight}));
    else
        setPictureSize({width, m_spnHeight->value()});
}

void PictureDialog::onHeightEdited(int height)
{
    // The mirror of the width case: the whole screen width and the edited height are the bounds.
    if (m_chkFit->isChecked())
        setPictureSize(m_preparation.fitted({kScreenWidth, height}));
    else
        setPictureSize({m_spnWidth->value(), height});
}

// The size and the dots as the spin boxes and the options hold them now.
void PictureDialog::setPictureSize(QSize size)
{
    {
        // The blockers keep these writes from reaching onWidthEdited and onHeightEdited, which
        // would otherwise recompute the size. Their scope ends before remakeDots, so the dots are
        // made once, from both final values.
        const QSignalBlocker quietWidth(m_spnWidth), quietHeight(m_spnHeight);
        m_spnWidth->setValue(size.width());
        m_spnHeight->setValue(size.height());
    }
    remakeDots();
}

// The same preparation as velix picture's: scaled again only when the size changed.
void PictureDialog::remakeDots()
{
    // Before any source has been read there is nothing to make. This also covers handlers that
    // fire while the dialog is being built.
    if (m_preparation.source().empty())
        return;
    bitmap::DotOptions options;
    options.method = m_optDither->isChecked() ? bitmap::DotOptions::Method::Dither
                                              : bitmap::DotOptions::Method::Threshold;
    options.threshold = m_sldThreshold->value();
    options.invert = m_chkInvert->isChecked();
    // m_bytes always holds the result of the latest options and size. save and pictureBytes read
    // it.
    m_bytes = m_preparation.bmp({m_spnWidth->value(), m_spnHeight->value()}, options);
    // Drawn from the bytes that would be saved, as the module draws them.
    m_picPreview->setPixmap(QPixmap::fromImage(module::previewBmp(m_bytes)));
}

void PictureDialog::save()
{
    // Nothing is saved before a source has made bytes. The button is disabled then as well.
    if (m_bytes.isEmpty())
        return;
    QString name = m_txtName->text().trimmed();
    // Refusing any slash or backslash keeps the file inside the dialog's folder.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\')) {
        setMessage(base::ui("파일 이름을 폴더 구분 기호 없이 입력하십시오."));
        m_txtName->setFocus();
        return;
    }
    // The extension check ignores case: "Logo.BMP" stays as it is, and "logo" becomes "logo.bmp".
    if (!name.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
        name += QStringLiteral(".bmp");
    const QString path = QDir(m_folder).filePath(name);
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo existing(path);
    // A folder with that name is refused outright, without asking.
    if (existing.isDir()) {
        setMessage(base::ui("같은 이름의 폴더가 있습니다: %1").arg(shown));
        return;
    }
    // QFileInfo::exists follows a link and is false for a broken one, so isSymLink also catches a
    // dangling link. Replacing needs an explicit Yes, because the default button is No.
    if (existing.exists() || existing.isSymLink()) {
        const auto answer = QMessageBox::question(
            this, base::ui("그림 준비"), base::ui("%1 파일이 이미 있습니다. 바꿀까요?").arg(shown),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            setMessage(base::ui("저장하지 않았습니다. 파일은 그대로입니다."));
            return;
        }
    }
    // On a failed write, the writer's own message is shown and saved is not emitted.
    if (const base::Result<void> written = bitmap::writePicture(path, m_bytes); !written) {
        setMessage(written.error());
        return;
    }
    // The field shows the name as saved, with its extension added.
    m_txtName->setText(name);
    setMessage(base::ui("저장했습니다: %1 (%2 바이트)").arg(shown).arg(m_bytes.size()));
    emit saved(path);
}

void PictureDialog::setMessage(const QString& text)
{
    // An empty text clears the message line.
    m_lblMessage->setText(text);
}

} // namespace velix::panels
