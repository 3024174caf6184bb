// SPDX-License-Identifier: MIT
#pragma once

namespace velix::module {

// The font drawn for a font number: 0 to 8 as the font table lists them; any other draws as 4.
int knownFont(int font);

// The cell of one character of a font: Hangul takes the full width, Latin in the fixed-width
// font half of it.
struct FontCell
{
    int width = 16;
    int height = 16;
};
FontCell fontCell(int font);

} // namespace velix::module
