#pragma once

#include "DecodedItem.h"

#include <QString>

namespace velix::emulator {

// One log line for an item, e.g. `LI 선 30 10 300 200`, `텍스트 "잔트릭 ZANTRIX\r\n"`,
// `알 수 없는 바이트 1B 7A`. Control characters in text are escaped so a line stays a line.
QString describe(const DecodedItem& item);

} // namespace velix::emulator
