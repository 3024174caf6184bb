// SPDX-License-Identifier: MIT
#include "module/ModuleCore.h"

#include "base/UiText.h"
#include "protocol/BaudRates.h"

namespace velix::module {

using namespace velix::protocol;

Reaction ModuleCore::react(const DecodedItem& item, qsizetype bufferedBytes)
{
    // Download items go to the image memory alone; the screen never sees them.
    if (item.kind == ItemKind::Download)
        return m_images.take(item);
    // The display acts before command(), so ShowBmp draws the picture first and the note follows.
    m_display.apply(item, m_images);
    if (item.kind == ItemKind::Command)
        return command(item, bufferedBytes);
    // Items that are neither downloads nor commands are drawn, but get no answer or note.
    return {};
}

Reaction ModuleCore::setBaudRate(int index)
{
    const auto option = protocol::baudOption(index);
    // An index with no baud option keeps the current rate and only leaves a note.
    if (!option)
        return {{}, base::ui("없는 속도 번호라 모듈 속도는 %1 그대로").arg(m_baudRate)};
    m_baudRate = option->rate;
    return {{}, base::ui("모듈 속도 %1").arg(m_baudRate)};
}

// The display draws the picture; the log says which one it was.
Reaction ModuleCore::showImage(const DecodedItem& item) const
{
    const int number = item.param("number");
    const StoredImage* image = m_images.image(number);
    // For a missing image the note gives how many images are stored, so it shows how far the
    // number is out of range.
    if (!image) {
        return {{},
                base::ui("이미지 %1 없음 (저장된 이미지 %2개)")
                    .arg(number)
                    .arg(m_images.images().size())};
    }
    return {{},
            base::ui("이미지 %1: %2×%3, %4바이트")
                .arg(number)
                .arg(image->width)
                .arg(image->height)
                .arg(image->pixels.size())};
}

} // namespace velix::module
