#include "LeftColumn.h"

#include "KoreanFont.h"
#include "Twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace velix::app {

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect twips)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    placeTwips(l, twips.x(), twips.y(), twips.width(), twips.height());
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect twips)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    placeTwips(b, twips.x(), twips.y(), twips.width(), twips.height());
    return b;
}

void buildLabels(QWidget* window)
{
    label(window, "Label11", QStringLiteral("VELIX"), {360, 480, 1200, 360})
        ->setFont(koreanFont(18, true));
    label(window, "Label12", QStringLiteral("Helm Panel"), {120, 840, 1620, 285})
        ->setFont(koreanFont(14.25, true));
    label(window, "Label13", QStringLiteral("Version 2.1"), {720, 1200, 945, 180});
    label(window, "Label14", QStringLiteral("잔트릭"), {120, 1920, 720, 240})
        ->setFont(koreanFont(12));
    label(window, "Label15", QStringLiteral("테크놀로지(주)"), {120, 2160, 1620, 240})
        ->setFont(koreanFont(12));
    label(window, "Label16", QStringLiteral("www.zantrix.co.kr"), {120, 2520, 1605, 180});
}

} // namespace

LeftColumn buildLeftColumn(QWidget* window)
{
    buildLabels(window);
    LeftColumn c;
    c.frame1 = new QFrame(window);
    c.frame1->setObjectName(QStringLiteral("Frame1"));
    c.frame1->setFrameShape(QFrame::StyledPanel);
    placeTwips(c.frame1, 120, 3240, 1695, 5535);
    QWidget* f = c.frame1;

    c.command3 = button(f, "Command3", QStringLiteral("화면클리어"), {240, 360, 1215, 735});
    label(f, "Label8", QStringLiteral("페이지"), {240, 1230, 690, 255});
    c.text3 = new QLineEdit(QStringLiteral("0"), f);
    c.text3->setObjectName(QStringLiteral("Text3"));
    c.text3->setAccessibleName(QStringLiteral("페이지"));
    placeTwips(c.text3, 960, 1200, 495, 315);
    label(f, "Label17", QStringLiteral("(0:전체페이지)"), {240, 1620, 1380, 255});

    c.slider1 = new QSlider(Qt::Horizontal, f);
    c.slider1->setObjectName(QStringLiteral("Slider1"));
    c.slider1->setAccessibleName(QStringLiteral("화면밝기조정"));
    c.slider1->setRange(200, 500);
    c.slider1->setValue(300);
    c.slider1->setTickPosition(QSlider::NoTicks);
    placeTwips(c.slider1, 240, 2760, 1215, 375);
    label(f, "Label9", QStringLiteral("화면밝기조정"), {240, 3180, 1380, 255});

    c.check1 = new QCheckBox(QStringLiteral("백라이트"), f);
    c.check1->setObjectName(QStringLiteral("Check1"));
    c.check1->setAccessibleName(c.check1->text());
    placeTwips(c.check1, 240, 3960, 1215, 315);

    c.command2 = button(f, "Command2", QStringLiteral("실행종료"), {240, 4800, 1215, 495});
    return c;
}

} // namespace velix::app
