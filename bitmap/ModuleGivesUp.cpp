// SPDX-License-Identifier: MIT
#include "bitmap/ModuleGivesUp.h"

#include "base/UiText.h"
#include "link/SerialLink.h"
#include "protocol/ModuleSilence.h"

namespace velix::bitmap {

using protocol::kModuleSilence;
using protocol::kSilenceMargin;

namespace {

QString reason(Unfinished what)
{
    // Download breaks out to the final return; each text keeps a %1 for the seconds left.
    switch (what) {
    case Unfinished::Download:
        break;
    case Unfinished::DirectLoad:
        return base::ui("모듈이 BMP 직접 로드를 버리기를 기다립니다… 남은 시간 %1초");
    case Unfinished::Command:
        return base::ui("모듈이 끊긴 명령을 버리기를 기다립니다… 남은 시간 %1초");
    }
    return base::ui("모듈이 다운로드를 끝내기를 기다립니다… 남은 시간 %1초");
}

} // namespace

void holdUntilModuleGivesUp(link::SerialLink& link, Unfinished what)
{
    // The hold lasts the module's silence time plus a margin, the same span soonAfterHold measures
    // against.
    link.quietHold().start(kModuleSilence + kSilenceMargin, reason(what));
}

void cutOutput(link::SerialLink& link)
{
    if (!link.isOpen())
        return;
    // Checked before clearing, since clearing drops what is pending: only when bytes were actually
    // cut is the link held, and an empty queue leaves it free.
    const bool cut = link.outputPending();
    link.clearOutput();
    if (cut)
        holdUntilModuleGivesUp(link, Unfinished::Command);
}

bool soonAfterHold(const link::SerialLink& link)
{
    const auto since = link.quietHold().sinceEnd();
    // No ended hold gives false; otherwise true only while less than the hold's own length has
    // passed since it ended.
    return since && *since < kModuleSilence + kSilenceMargin;
}

QString directLoadStoppedText(qsizetype expected)
{
    return base::ui(
               "BMP 직접 로드를 멈췄습니다. 모듈은 아직 그림의 %1 바이트를 기다립니다. 아무것도 "
               "받지 않고 %2초가 지나면 모듈이 이 로드를 버리니, 그때까지 기다립니다. 그 뒤에도 "
               "모듈이 답하지 않거나 화면이 어긋나면 모듈의 전원을 껐다 켜십시오.")
        .arg(expected)
        .arg(double(kModuleSilence.count()) / 1000, 0, 'g', 3);
}

} // namespace velix::bitmap
