// SPDX-License-Identifier: MIT
// Nothing the user reads is cut: every label, check box, option, button and frame heading
// of the real window fits its text, drawn in its own font, in Korean and in English. And a
// field marked as refused still reads on a dark palette.
#include "BmpFixture.h"
#include "PanelFixture.h"
#include "app/ScreenEditor.h"
#include "base/Language.h"
#include "panels/BmpPanel.h"
#include "panels/FolderLists.h"
#include "panels/PacketSender.h"
#include "panels/PictureDialog.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>

using velix::base::Language;

namespace {

// The room a text takes in w's font, from where it is drawn to the right and bottom of its
// ink (a caption placed to the twip leaves no room for the font's full line height).
QSize textSize(const QWidget* w, const QString& text)
{
    const QFontMetrics metrics = w->fontMetrics();
    QSize size;
    for (const QString& line : text.split(u'\n')) {
        const QRect ink = metrics.tightBoundingRect(line);
        size.setWidth(std::max(size.width(), ink.right() + 1));
        size.setHeight(std::max(size.height(), ink.height()));
    }
    return size;
}

// Whether a one-line label's letters, placed as QLabel places them (the line box at the top,
// or centred), stay inside its height: a face taller than the one the label was sized for
// loses the tops of its capitals or the tails of g and y.
bool inkInside(const QLabel* label)
{
    if (label->wordWrap() || label->text().contains(u'\n'))
        return true;
    const QFontMetrics metrics = label->fontMetrics();
    const QRect area = label->contentsRect();
    const int lineTop = label->alignment() & Qt::AlignTop
                            ? area.top()
                            : area.top() + (area.height() - metrics.height()) / 2;
    const QRect ink = metrics.tightBoundingRect(label->text());
    const int baseline = lineTop + metrics.ascent();
    return baseline + ink.top() >= 0 && baseline + ink.bottom() < label->height();
}

// The controls of window whose text does not fit them, each with what it needs and has.
QStringList cutTexts(QWidget* window)
{
    QStringList cut;
    auto check = [&cut](QWidget* w, const QString& text, QSize needs, QSize has) {
        if (text.isEmpty() || (needs.width() <= has.width() && needs.height() <= has.height()))
            return;
        cut << QStringLiteral("%1 %2 \"%3\": needs %4x%5, has %6x%7")
                   .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text)
                   .arg(needs.width())
                   .arg(needs.height())
                   .arg(has.width())
                   .arg(has.height());
    };
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->textFormat() == Qt::RichText || label->text().startsWith(u'<'))
            continue;
        if (label->wordWrap())
            check(label, label->text(), {0, label->heightForWidth(label->width())}, label->size());
        else
            check(label, label->text(), textSize(label, label->text()),
                  label->contentsRect().size());
        if (!inkInside(label))
            cut << QStringLiteral("%1 \"%2\": its ink leaves its %3 dots of height")
                       .arg(label->objectName(), label->text())
                       .arg(label->height());
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->parentWidget() && button->parentWidget()->inherits("QTabBar"))
            continue; // the tab bar's own scroll buttons
        QSize needs = textSize(button, button->text());
        if (button->inherits("QPushButton")) {
            const QStyle* style = button->style();
            // The caption is centred inside the frame; a pixel of air each side.
            needs.rwidth() += 2 * (style->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1);
        } else {
            needs.setWidth(button->sizeHint().width());
        }
        check(button, button->text(), needs, button->size());
    }
    for (QGroupBox* box : window->findChildren<QGroupBox*>()) {
        // The heading is drawn from the frame's left inset; its text must end before the
        // frame's right edge.
        const int inset = box->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
        check(box, box->title(), {inset + textSize(box, box->title()).width() + inset, 0},
              box->size());
    }
    return cut;
}

} // namespace

class TestTextFits : public QObject
{
    Q_OBJECT
private slots:
    void everyTextFits_data();
    void everyTextFits();
    void markedFieldReads_data();
    void markedFieldReads();
};

void TestTextFits::everyTextFits_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Korean") << "ko";
    QTest::newRow("English") << "en";
}

void TestTextFits::everyTextFits()
{
    QFETCH(QString, language);
    QVERIFY(Language::install(language));
    PanelFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // The BMP tab's longest facts: a chosen picture that the module would show wrongly.
    QTemporaryDir folder;
    QVERIFY(
        writeFile(folder.filePath(QStringLiteral("a wide picture name.bmp")), bmp(320, 240, 24)));
    auto* bmpPanel = f.find<velix::panels::BmpPanel>(QStringLiteral("fraBMP"));
    bmpPanel->folderLists().setFolder(folder.path());
    bmpPanel->folderLists().file1()->setCurrentRow(0);
    // The screen editor is a window of the panel's: its texts are checked as it shows them.
    f.window.screenEditor()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.screenEditor()));
    QStringList cut = cutTexts(&f.window);
    bmpPanel->preparePicture();
    auto* dialog = bmpPanel->findChild<velix::panels::PictureDialog*>();
    QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
    cut += cutTexts(dialog);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    // Where the word fits, the caption is the word, not its abbreviation ("Inv.").
    static const QRegularExpression abbreviation(QStringLiteral("^\\w{1,4}\\.$"));
    for (QWidget* window : {static_cast<QWidget*>(&f.window), static_cast<QWidget*>(dialog)}) {
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
            QVERIFY2(!abbreviation.match(button->text()).hasMatch(), qPrintable(button->text()));
    }
}

void TestTextFits::markedFieldReads_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("dark") << QColor(0x20, 0x20, 0x20) << QColor(0xe0, 0xe0, 0xe0);
}

void TestTextFits::markedFieldReads()
{
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    QWidget parent;
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    parent.setPalette(palette);
    auto* field = new QLineEdit(&parent);
    velix::panels::markRefused(field);
    const QColor marked = field->palette().color(QPalette::Base);
    QVERIFY(marked != base);
    QVERIFY(marked.red() > marked.green()); // it reads as marked
    // Well apart in lightness from the text, whichever way round the palette is.
    QVERIFY2(std::abs(marked.lightness() - field->palette().color(QPalette::Text).lightness()) >
                 100,
             qPrintable(marked.name()));
    QTest::keyClick(field, Qt::Key_5);
    QCOMPARE(field->palette().color(QPalette::Base), base);
}

QTEST_MAIN(TestTextFits)
#include "test_text_fits.moc"
