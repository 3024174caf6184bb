// SPDX-License-Identifier: MIT
#pragma once

#include "module/Layer.h"
#include "module/TextStyle.h"

#include <cstdint>

namespace velix::module {

// One character at a time, as both the graphic layer's text and the text layer draw it.

// Whether a decoded character leaves dots: CR, LF, the other controls and the stand-ins for
// bytes that are no character of the code page do not.
bool drawable(char16_t c);

// Draws one drawable character at (x, y) in the style's font and returns the width it takes.
// overlay lays only the dark dots over the layer; otherwise the cell replaces the dots under it.
int drawCharacter(Layer& layer, const TextStyle& style, std::int64_t x, std::int64_t y, char16_t c,
                  bool overlay);

} // namespace velix::module
