#pragma once

#include "protocol/DecodedItem.h"

#include <QString>

namespace velix::protocol {

// One log line for an item, e.g. `LI 선 30 10 300 200`, `텍스트 "잔트릭 ZANTRIX\r\n"`,
// `알 수 없는 바이트 1B 7A`, `다운로드 블록 3/5`, followed by ` → ` and the module's note
// when it has one (`BP BMP 표시 50 50 0 2 → 이미지 0: 128×64, 1024바이트`). Control
// characters in text are escaped so a line stays a line; a download block or a BMP file is
// one line, never its bytes.
QString describe(const DecodedItem& item);

} // namespace velix::protocol
