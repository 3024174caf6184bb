// SPDX-License-Identifier: MIT
#include "module/FontCell.h"

namespace velix::module {

int knownFont(int font)
{
    return font >= 0 && font <= 8 ? font : 4;
}

FontCell fontCell(int font)
{
    switch (knownFont(font)) {
    case 0:
    case 1:
        // "10 x 16": the half-width cell of these fonts is 10 dots wide, so their Latin letters
        // stand further apart; a two-byte character takes two such cells, 20 x 16.
        return {20, 16};
    case 6:
    case 7:
        return {24, 24};
    case 8:
        return {48, 48};
    default:
        return {16, 16};
    }
}

} // namespace velix::module
