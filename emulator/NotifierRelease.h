// SPDX-License-Identifier: MIT
#pragma once

#include <QSocketNotifier>

namespace velix::emulator {

// Lets go of a notifier whose descriptor is about to be closed. This may run inside the
// notifier's own signal, so it is deleted later; disabled first, it cannot watch a closed
// (and perhaps reused) descriptor meanwhile.
inline void releaseNotifier(QSocketNotifier*& notifier)
{
    if (!notifier)
        return;
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
}

} // namespace velix::emulator
