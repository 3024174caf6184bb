// SPDX-License-Identifier: MIT
#include "module/TextWriter.h"

#include "module/CharacterDrawing.h"
#include "module/FontCell.h"

#include "protocol/ModuleText.h"

#include <QString>

#include <algorithm>
#include <cstdint>

namespace velix::module {

namespace {

// Positions may grow past anything the module can be sent (a text at 32767 with many line
// feeds); they stop here, far off the screen, so no sum can overflow.
constexpr std::int64_t kFar = std::int64_t(1) << 30;

std::int64_t saturated(std::int64_t value)
{
    return std::clamp(value, -kFar, kFar);
}

} // namespace

QPoint TextWriter::write(Layer& layer, QPoint at, QByteArrayView text, bool overlay) const
{
    const FontCell cell = fontCell(knownFont(m_style.font));
    const std::int64_t lineStep = cell.height + std::clamp(m_style.spacingY, 0, 32767);
    std::int64_t x = at.x();
    std::int64_t y = at.y();
    for (const QChar qc : protocol::decodeFromModule(text)) {
        const char16_t c = qc.unicode();
        if (c == u'\r') {
            x = at.x();
        } else if (c == u'\n') {
            y = saturated(y + lineStep);
        } else if (drawable(c)) {
            const int width = drawCharacter(layer, m_style, x, y, c, overlay);
            // A negative spacing overlaps characters but never moves the pen backwards.
            x = saturated(x + std::max(1, width + m_style.spacingX));
        }
    }
    return {int(x), int(y)};
}

} // namespace velix::module
