// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

namespace velix::link {
class SerialLink;
}

namespace velix::bitmap {

// What the module was left inside when the sending stopped.
enum class Unfinished {
    Download,   // a download it still waits the next block of
    DirectLoad, // a direct load it still waits the rest of the picture of
    Command,    // a command cut off on the line
};

// Holds the link until the module has given up what it was left inside: its silence time and
// the margin after the last byte has left the line, the time left shown in the status bar and
// by velix. Nothing on the link can go before, so a new request is not taken as block bytes.
void holdUntilModuleGivesUp(link::SerialLink& link, Unfinished what);

// Stops the sending at once: drops what is queued and has not left the line yet and, when
// that cut a command off, holds the link as above. Bytes the system has already taken may
// still go out (a pseudo-terminal keeps up to a few kilobytes); a real port drops them.
void cutOutput(link::SerialLink& link);

// True when such a hold ended so shortly before that a module slower to give up than the
// emulator may still be inside what was left: an unanswered request then says so.
bool soonAfterHold(const link::SerialLink& link);

// What velix and a script say when a direct load was stopped with bytes of the picture still
// to come.
QString directLoadStoppedText(qsizetype expected);

} // namespace velix::bitmap
