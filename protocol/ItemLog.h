// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/DecodedItem.h"

#include <QString>
#include <vector>

namespace velix::protocol {

// One line for an item, the one wording of the traffic monitor and the emulator's log, e.g.
// `LI 선 (30,10)-(300,200)`, `BL 백라이트 켬`, `PR 텍스트 겹쳐 표시 "잔트릭 ZANTRIX\r\n"`,
// `알 수 없는 바이트 1B 7A`, `다운로드 블록 3/5`, followed by ` → ` and the module's note
// when it has one (`BP BMP 표시 (50,50) 번호 0, 레이어 2 → 이미지 0: 128×64, 1024바이트`).
// Every word is in the language chosen (base::ui()); the text for the module is quoted as it came,
// with control characters escaped so a line stays a line. A download block or a BMP file is
// one line, never its bytes.
QString describe(const DecodedItem& item);

// A command's letters, title and parameters as describe() words them, without its text or
// BMP file: for a command whose tail is still on its way.
QString describeCommand(const CommandSpec& spec, const std::vector<int>& values);

} // namespace velix::protocol
