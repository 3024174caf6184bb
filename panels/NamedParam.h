// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/CommandTable.h"

#include <QtGlobal>
#include <string_view>
#include <vector>

namespace velix::panels {

// The value of the parameter that the command's row calls name, from values in packet order,
// so a reader does not depend on where the row puts it.
inline int namedParam(const protocol::CommandSpec& spec, const std::vector<int>& values,
                      std::string_view name)
{
    for (size_t i = 0; i < spec.params.size() && i < values.size(); ++i) {
        if (spec.params[i].name == name)
            return values[i];
    }
    qFatal("the command %c%c has no parameter %.*s", spec.letters[0], spec.letters[1],
           int(name.size()), name.data());
}

} // namespace velix::panels
