// SPDX-License-Identifier: MIT
#pragma once

namespace velix::module {

// The text attributes the module keeps between commands.
struct TextStyle
{
    int font = 4;             // "F" "O": 0 to 8 as the font table lists them; others draw as 4
    bool proportional = true; // "F" "O" Latin font: 0 fixed width, 1 proportional
    int bold = 0;             // "F" "S": 0 off, 1 Hangul, 2 Latin, 3 both
    bool reverse = false;     // "F" "S"
    bool underline = false;
    int spacingX = 0; // "O" "F": -128 to 127 dots between characters
    int spacingY = 0; // "O" "F": dots between lines
};

} // namespace velix::module
