// SPDX-License-Identifier: MIT
// "그림 준비" and what the BMP tab tells before a download: the dialog on a fixture picture
// (dots, size, save, overwrite), and on the real window the marks in the file list, the
// chosen file as the module shows it and the folder's total against the converter's.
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
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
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

// A photo-like JPEG, several times the screen in both sides: soft gradients with grain, so
// that every step of the preparation (decoding, scaling, grey, dots) shows in the dots.
QString writePhoto(const QTemporaryDir& dir)
{
    QImage photo(1500, 1000, QImage::Format_RGB32);
    QRandomGenerator grain(23);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            const int noise = int(grain.bounded(40));
            photo.setPixel(x, y,
                           qRgb((x * 255 / photo.width() + noise) % 256, y * 255 / photo.height(),
                                ((x + 2 * y) / 9 + noise) % 256));
        }
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    return photo.save(path, "JPEG", 90) ? path : QString();
}

QByteArray whiteFirst(QByteArray file)
{
    file.replace(54, 8, hex("ffffff0000000000"));
    return file;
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
    void secondSourceOfTheSameSize();
    void sameBytesAsVelixPicture_data();
    void sameBytesAsVelixPicture();
    void dropOpensDialogs();
    void listMarksPictures_data();
    void listMarksPictures();
    void chosenFileAsTheModuleShowsIt();
    void totalIsTheConverters_data();
    void totalIsTheConverters();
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

// Saved from the tab, the picture shows in the file list at once, unmarked, converts to a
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
    QVERIFY(list->findItems(QStringLiteral("ramp.bmp"), Qt::MatchExactly)[0]->toolTip().isEmpty());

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

// A second picture of the same size is scaled afresh: the preview is the new picture's.
void TestPictureDialog::secondSourceOfTheSameSize()
{
    QTemporaryDir dir;
    PictureDialog dialog(dir.path());
    QVERIFY(dialog.setSource(writeRamp(dir)));
    QImage black(256, 64, QImage::Format_RGB32);
    black.fill(Qt::black);
    const QString path = dir.filePath(QStringLiteral("black.png"));
    QVERIFY(black.save(path, "PNG"));
    QVERIFY(dialog.setSource(path));
    QCOMPARE(darkDots(previewOf(dialog)), 256 * 64);
}

// Each picture dropped on the tab gets a dialog of its own, with the picture as its source.
void TestPictureDialog::dropOpensDialogs()
{
    QTemporaryDir dir;
    const QString first = writeRamp(dir);
    const QString second = dir.filePath(QStringLiteral("second.png"));
    QVERIFY(QFile::copy(first, second));
    PanelFixture f;
    auto* panel = f.find<velix::panels::BmpPanel>(QStringLiteral("fraBMP"));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    // Qt delivers a drop only where the drag entered and was accepted.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(panel, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(panel, &drop);
    QStringList sources;
    for (const PictureDialog* dialog : panel->findChildren<PictureDialog*>())
        sources << in<QLineEdit>(*dialog, "txtSource")->text();
    sources.sort();
    QCOMPARE(sources, QStringList({first, second}));
}

void TestPictureDialog::listMarksPictures_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("mark"); // the list's tooltip
    QTest::newRow("one bit, black first") << bmp(16, 8) << QString();
    QTest::newRow("24 bits") << bmp(16, 8, 24) << QStringLiteral("(1비트 BMP가 아님)");
    QTest::newRow("white first") << whiteFirst(bmp(16, 8)) << QStringLiteral("(반전되어 보임)");
    QTest::newRow("not a BMP") << QByteArray("text") << QString();
}

void TestPictureDialog::listMarksPictures()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, mark);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("a.bmp")), file));
    PanelFixture f;
    auto* panel = f.find<velix::panels::BmpPanel>(QStringLiteral("fraBMP"));
    panel->folderLists().setFolder(dir.path());
    QListWidget* list = panel->folderLists().file1();
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("a.bmp")); // the name converts as before
    QCOMPARE(list->item(0)->toolTip(), mark);
    QCOMPARE(list->item(0)->icon().isNull(), mark.isEmpty());
    list->setCurrentRow(0);
    const QString facts = f.find<QLabel>(QStringLiteral("lblFileFacts"))->text();
    QCOMPARE(facts.contains(QStringLiteral("그림 준비...")), !mark.isEmpty());
}

void TestPictureDialog::chosenFileAsTheModuleShowsIt()
{
    QTemporaryDir dir;
    const QByteArray file = whiteFirst(bmp(128, 64));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("a.bmp")), file));
    PanelFixture f;
    auto* panel = f.find<velix::panels::BmpPanel>(QStringLiteral("fraBMP"));
    panel->folderLists().setFolder(dir.path());
    panel->folderLists().file1()->setCurrentRow(0);
    const QImage shown = f.find<QLabel>(QStringLiteral("picFile"))->pixmap().toImage();
    QCOMPARE(shown, velix::module::previewBmp(file).convertToFormat(shown.format()));
    const QString facts = f.find<QLabel>(QStringLiteral("lblFileFacts"))->text();
    QVERIFY2(facts.contains(QStringLiteral("128 x 64")) && facts.contains(QStringLiteral("1,032")),
             qPrintable(facts));
}

void TestPictureDialog::totalIsTheConverters_data()
{
    QTest::addColumn<int>("pictures"); // 320 x 240, 9608 bytes a record
    QTest::newRow("fits") << 3;
    QTest::newRow("too many") << 11;
}

// The total shown before the download is the one the conversion reaches, odd records,
// other files and the image file itself counted as the converter counts them.
void TestPictureDialog::totalIsTheConverters()
{
    QFETCH(int, pictures);
    QTemporaryDir dir;
    for (int i = 0; i < pictures; ++i)
        QVERIFY(writeFile(dir.filePath(QStringLiteral("p%1.bmp").arg(i)), bmp(320, 240)));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("odd.bmp")), bmp(8, 1) + "x"));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("notes.txt")), "text"));
    QVERIFY(writeFile(velix::bitmap::imageFilePath(dir.path()), hex("ffffffff")));
    PanelFixture f;
    auto* panel = f.find<velix::panels::BmpPanel>(QStringLiteral("fraBMP"));
    panel->folderLists().setFolder(dir.path());
    const auto conversion = velix::bitmap::convertFolder(dir.path(), panel->folderLists().entries(),
                                                         std::numeric_limits<qint32>::max());
    QVERIFY(conversion.ok);
    QCOMPARE(conversion.total, pictures * 9608 + 14);
    const QString shown = f.find<QLabel>(QStringLiteral("lblFolderTotal"))->text();
    QVERIFY2(shown.contains(QLocale(QLocale::English).toString(conversion.total) +
                            QStringLiteral(" / 102,400")),
             qPrintable(shown));
    QCOMPARE(shown.contains(QStringLiteral("(모듈에 들어가지 않음)")), conversion.total > 102400);
}

void TestPictureDialog::sameBytesAsVelixPicture_data()
{
    QTest::addColumn<QStringList>("options"); // of velix picture
    QTest::addColumn<int>("threshold");       // the dialog's settings for the same
    QTest::addColumn<bool>("dither");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<int>("height"); // 0: the size the dialog starts with
    QTest::newRow("defaults") << QStringList{} << 128 << false << false << 0;
    QTest::newRow("threshold 90") << QStringList{"--threshold", "90"} << 90 << false << false << 0;
    QTest::newRow("dither") << QStringList{"--dither"} << 128 << true << false << 0;
    QTest::newRow("dither, invert")
        << QStringList{"--dither", "--invert"} << 128 << true << true << 0;
    QTest::newRow("150 x 100, threshold 170")
        << QStringList{"--size", "200x100", "--threshold", "170"} << 170 << false << false << 100;
}

// The dialog and velix picture with the same settings save the same bytes.
void TestPictureDialog::sameBytesAsVelixPicture()
{
    QFETCH(QStringList, options);
    QFETCH(int, threshold);
    QFETCH(bool, dither);
    QFETCH(bool, invert);
    QFETCH(int, height);
    QTemporaryDir dir;
    const QString photo = writePhoto(dir);
    QVERIFY(!photo.isEmpty());
    const QString out = dir.filePath(QStringLiteral("velix.bmp"));
    QProcess velix;
    velix.start(QStringLiteral(VELIX_CLI), QStringList{"picture", photo, out} + options);
    QVERIFY(velix.waitForFinished(60'000));
    QVERIFY2(velix.exitCode() == 0, velix.readAllStandardError().constData());
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));

    PictureDialog dialog(dir.path());
    QVERIFY(dialog.setSource(photo));
    if (height > 0)
        in<QSpinBox>(dialog, "spnHeight")->setValue(height);
    in<QSlider>(dialog, "sldThreshold")->setValue(threshold);
    in<QRadioButton>(dialog, dither ? "optDither" : "optThreshold")->setChecked(true);
    in<QCheckBox>(dialog, "chkInvert")->setChecked(invert);
    const QByteArray saved = written.readAll();
    QCOMPARE(dialog.pictureBytes().size(), saved.size());
    QVERIFY(dialog.pictureBytes() == saved);
}

QTEST_MAIN(TestPictureDialog)
#include "test_picture_dialog.moc"
