// SPDX-License-Identifier: MIT
// "그림 준비" on a fixture picture: dots, size, save into the BMP tab's folder, overwrite.
#include "BmpFixture.h"
#include "PanelFixture.h"
#include "bitmap/Converter.h"
#include "bitmap/ImageFile.h"
#include "module/ImageRecords.h"
#include "module/PicturePreview.h"
#include "panels/BmpPanel.h"
#include "panels/FolderLists.h"
#include "panels/PictureDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

using velix::panels::PictureDialog;

namespace {

constexpr int kBmpTab = 4;

// A grey ramp from black at the left to white at the right, over a white top band: every
// threshold gives another count of dark dots.
QString writeRamp(const QTemporaryDir& dir, QSize size = {256, 64})
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int grey = y < size.height() / 4 ? 255 : x * 255 / (size.width() - 1);
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    const QString path = dir.filePath(QStringLiteral("ramp.png"));
    return image.save(path, "PNG") ? path : QString();
}

QImage previewOf(const PictureDialog& dialog)
{
    return dialog.findChild<QLabel*>(QStringLiteral("picPreview"))->pixmap().toImage();
}

int darkDots(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

template <typename W> W* in(const QWidget& parent, const char* name)
{
    return parent.findChild<W*>(QString::fromLatin1(name));
}

// Answers the next question box with the given button once it is up.
void answerNextQuestion(QMessageBox::StandardButton answer)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            box->button(answer)->click();
        }
    });
    poll->start(10);
}

} // namespace

class TestPictureDialog : public QObject
{
    Q_OBJECT
private slots:
    void dotsChangeWithoutScaling();
    void sizeKeepsAspect_data();
    void sizeKeepsAspect();
    void savedPictureConverts();
    void overwriteAsks_data();
    void overwriteAsks();
    void unreadableSource();
};

// The threshold and the invert box make the dots again from the picture scaled once; the
// preview follows each change.
void TestPictureDialog::dotsChangeWithoutScaling()
{
    QTemporaryDir dir;
    PictureDialog dialog(dir.path());
    QVERIFY(dialog.setSource(writeRamp(dir)));
    QCOMPARE(dialog.scalings(), 1);
    QCOMPARE(previewOf(dialog).size(), QSize(256, 64));
    auto* slider = in<QSlider>(dialog, "sldThreshold");
    slider->setValue(64);
    const int few = darkDots(previewOf(dialog));
    slider->setValue(192);
    const int many = darkDots(previewOf(dialog));
    QCOMPARE(in<QLabel>(dialog, "lblThreshold")->text(), QStringLiteral("192"));
    // A quarter of the ramp's columns, then three quarters, of its lower three quarters.
    QVERIFY2(std::abs(few - 48 * 64) <= 48 && std::abs(many - 48 * 192) <= 48,
             qPrintable(QStringLiteral("%1 %2").arg(few).arg(many)));
    in<QCheckBox>(dialog, "chkInvert")->setChecked(true);
    QCOMPARE(darkDots(previewOf(dialog)), 256 * 64 - many);
    in<QRadioButton>(dialog, "optDither")->setChecked(true);
    QVERIFY(!slider->isEnabled());
    QCOMPARE(dialog.scalings(), 1);
    // The preview is drawn from the bytes that are saved.
    QCOMPARE(previewOf(dialog), velix::module::previewBmp(dialog.pictureBytes())
                                    .convertToFormat(previewOf(dialog).format()));
}

void TestPictureDialog::sizeKeepsAspect_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("first");    // the size the dialog starts with
    QTest::addColumn<bool>("fit");       // the aspect kept for the edit
    QTest::addColumn<QString>("edited"); // spnWidth or spnHeight
    QTest::addColumn<int>("value");
    QTest::addColumn<QSize>("result");
    QTest::newRow("wide, fitted to the screen")
        << QSize(800, 200) << QSize(320, 80) << true << "spnWidth" << 160 << QSize(160, 40);
    QTest::newRow("tall, height edited")
        << QSize(50, 200) << QSize(50, 200) << true << "spnHeight" << 100 << QSize(25, 100);
    QTest::newRow("height bounded by the screen")
        << QSize(100, 100) << QSize(100, 100) << true << "spnWidth" << 300 << QSize(240, 240);
    QTest::newRow("aspect left") << QSize(800, 200) << QSize(320, 80) << false << "spnHeight" << 200
                                 << QSize(320, 200);
}

void TestPictureDialog::sizeKeepsAspect()
{
    QFETCH(QSize, source);
    QFETCH(QSize, first);
    QFETCH(bool, fit);
    QFETCH(QString, edited);
    QFETCH(int, value);
    QFETCH(QSize, result);
    QTemporaryDir dir;
    PictureDialog dialog(dir.path());
    QVERIFY(dialog.setSource(writeRamp(dir, source)));
    auto* width = in<QSpinBox>(dialog, "spnWidth");
    auto* height = in<QSpinBox>(dialog, "spnHeight");
    QCOMPARE(QSize(width->value(), height->value()), first);
    in<QCheckBox>(dialog, "chkFit")->setChecked(fit);
    dialog.findChild<QSpinBox*>(edited)->setValue(value);
    QCOMPARE(QSize(width->value(), height->value()), result);
    QCOMPARE(previewOf(dialog).size(), result);
    QCOMPARE(dialog.scalings(), 2);
}

// Saved from the tab, the picture shows in the file list at once, converts to a
// record of its size, and the module shows it as the dialog did.
void TestPictureDialog::savedPictureConverts()
{
    QTemporaryDir dir;
    PanelFixture f;
    f.window.tabMain()->setCurrentIndex(kBmpTab);
    auto* panel = f.find<velix::panels::BmpPanel>(QStringLiteral("fraBMP"));
    panel->folderLists().setFolder(dir.path());
    panel->preparePicture(writeRamp(dir, {100, 30}));
    auto* dialog = panel->findChild<PictureDialog*>();
    QVERIFY(dialog);
    const QImage shown = previewOf(*dialog);
    QTest::mouseClick(in<QPushButton>(*dialog, "cmdSave"), Qt::LeftButton);
    const QString path = dir.filePath(QStringLiteral("ramp.bmp"));
    QCOMPARE(readFile(path), dialog->pictureBytes());
    QListWidget* list = panel->folderLists().file1();
    QTRY_COMPARE(list->findItems(QStringLiteral("ramp.bmp"), Qt::MatchExactly).size(), 1);

    const auto conversion = velix::bitmap::convertFolder(dir.path(), {QStringLiteral("ramp.bmp")});
    QVERIFY(conversion.ok);
    QCOMPARE(conversion.total, 8 + 16 * 30); // rows of 100 dots take 16 bytes
    const auto records =
        velix::module::readImageRecords(readFile(velix::bitmap::imageFilePath(dir.path())));
    QCOMPARE(records.size(), size_t(1));
    QCOMPARE(QSize(records[0].width, records[0].height), QSize(100, 30));
    QCOMPARE(velix::module::previewBmp(readFile(path)).convertToFormat(shown.format()), shown);
}

void TestPictureDialog::overwriteAsks_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("no keeps the file") << QMessageBox::No << false;
    QTest::newRow("yes replaces it") << QMessageBox::Yes << true;
}

void TestPictureDialog::overwriteAsks()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, replaced);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ramp.bmp"));
    QVERIFY(writeFile(path, "the user's own file"));
    PictureDialog dialog(dir.path());
    QVERIFY(dialog.setSource(writeRamp(dir)));
    answerNextQuestion(answer);
    in<QPushButton>(dialog, "cmdSave")->click();
    QCOMPARE(readFile(path), replaced ? dialog.pictureBytes() : QByteArray("the user's own file"));
    QVERIFY(!in<QLabel>(dialog, "lblMessage")->text().isEmpty());
}

// A file Qt cannot read leaves the dialog with nothing to save and says why.
void TestPictureDialog::unreadableSource()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.png"));
    QVERIFY(writeFile(path, "not a picture"));
    PictureDialog dialog(dir.path());
    QVERIFY(!dialog.setSource(path));
    QVERIFY(!in<QPushButton>(dialog, "cmdSave")->isEnabled());
    QVERIFY(in<QLabel>(dialog, "lblMessage")->text().contains(QStringLiteral("notes.png")));
    QVERIFY(!dialog.setSource(dir.path()));
}

QTEST_MAIN(TestPictureDialog)
#include "test_picture_dialog.moc"
