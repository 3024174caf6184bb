// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>

namespace velix::protocol {

// The words of the image download. The request starts like the brightness command (ESC "V"
// "E"), but its next letters are no brightness: the level's high byte is 0 to 3.
inline constexpr QByteArrayView kDownloadRequest{"\x1bVEwtvglum"};
inline constexpr char kDownloadAccepted = 0x4B; // "K"
inline constexpr QByteArrayView kErase{"ErasE"};
inline constexpr QByteArrayView kWrite{"WritE"};
inline constexpr int kBlockBytes = 256;
// The module's image memory takes at most this many bytes of image records.
inline constexpr int kDownloadLimit = 102400;

} // namespace velix::protocol
