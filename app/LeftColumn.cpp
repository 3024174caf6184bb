// SPDX-License-Identifier: MIT
#include "app/LeftColumn.h"

#include "app/KoreanFont.h"
#include "app/ReleaseSlider.h"
#include "base/UiText.h"
#include "panels/PacketSender.h"
#include "panels/PanelWidgets.h"
#include "panels/Twips.h"
#include "protocol/CommandTable.h"
#include "protocol/Packet.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velix::app {

using panels::addLabel;

namespace {

void buildLabels(QWidget* window)
{
    addLabel(window, "Label11", QStringLiteral("VELIX"), {360, 480, 1200, 360})
        ->setFont(koreanFont(18, true));
    addLabel(window, "Label12", QStringLiteral("Helm Panel"), {120, 840, 1620, 285})
        ->setFont(koreanFont(14.25, true));
    addLabel(window, "Label13", QStringLiteral("Version 2.1"), {720, 1200, 1020, 180});
    // As wide as the line under it, so the English name fits too, and as tall as the face's
    // letters: the two lines' boxes overlap a little, their letters do not.
    addLabel(window, "Label14", base::ui("잔트릭"), {120, 1875, 1620, 315})
        ->setFont(koreanFont(12));
    addLabel(window, "Label15", base::ui("테크놀로지(주)"), {120, 2130, 1620, 330})
        ->setFont(koreanFont(12));
    addLabel(window, "Label16", QStringLiteral("www.zantrix.co.kr"), {120, 2520, 1605, 180});
}

// The lambdas capture the sender by reference. Because the sender is also the connection context,
// Qt drops the connections when it is destroyed.
void connectCommands(const LeftColumn& c, panels::PacketSender& sender)
{
    using protocol::command;
    using protocol::CommandId;
    // The clear command takes its page from Text3. By the label beside it, 0 clears every page.
    panels::sendOnClick(sender, c.command3, CommandId::ClearScreen, c.text3);
    // The brightness goes out when the mouse lets go, never while the keys move it.
    QObject::connect(c.slider1, &ReleaseSlider::released, &sender, [&sender](int position) {
        // The position delivered with released() is sent as the brightness command's single
        // argument.
        sender.send(command(CommandId::Brightness), {position});
    });
    panels::sendOnToggle(sender, c.check1, CommandId::Backlight);
    // The preview reads the slider's value when it is asked for, so it shows the packet for where
    // the handle is now. Its text says that the value sent is the position at release.
    panels::setPreview(c.slider1, [slider = c.slider1] {
        return panels::Preview{
            protocol::buildPacket(command(CommandId::Brightness), {slider->value()}),
            base::ui("%1, 손을 놓을 때의 위치로"),
            {}};
    });
}

} // namespace

LeftColumn buildLeftColumn(QWidget* window, panels::PacketSender& sender)
{
    using namespace panels;
    buildLabels(window);
    // The struct is returned by value and holds only pointers. Qt's parent chain owns every widget
    // it points to.
    LeftColumn c;
    c.frame1 = addFrame(window, "Frame1", {120, 3240, 1695, 5535});
    // The controls below are children of Frame1, so their positions are measured from the frame,
    // not from the window.
    QWidget* f = c.frame1;

    c.command3 = addButton(f, "Command3", base::ui("화면클리어"), {240, 360, 1215, 735});
    addLabel(f, "Label8", base::ui("페이지"), {240, 1230, 690, kLabelHeight});
    c.text3 = addField(f, "Text3", QStringLiteral("0"), base::ui("페이지"),
                       {960, 1200, 495, kFieldHeight});
    addLabel(f, "Label17", base::ui("(0:전체페이지)"), {240, 1620, 1380, kLabelHeight});

    c.slider1 = new ReleaseSlider(Qt::Horizontal, f);
    c.slider1->setObjectName(QStringLiteral("Slider1"));
    c.slider1->setAccessibleName(base::ui("화면밝기조정"));
    // The slider spans 200 to 500 and starts at 300. That starting value is not sent until the
    // first release.
    c.slider1->setRange(200, 500);
    c.slider1->setValue(300);
    c.slider1->setTickPosition(QSlider::NoTicks);
    placeTwips(c.slider1, 240, 2760, 1215, 375);
    addLabel(f, "Label9", base::ui("화면밝기조정"), {240, 3180, 1380, kLabelHeight});

    c.check1 = addCheck(f, "Check1", base::ui("백라이트"), {240, 3960, 1215, kFieldHeight});
    // Command2 is not wired here; the caller gives it its action.
    c.command2 = addButton(f, "Command2", base::ui("실행종료"), {240, 4800, 1215, 495});
    connectCommands(c, sender);
    return c;
}

} // namespace velix::app
