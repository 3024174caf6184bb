// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"
#include "module/ModuleCore.h"
#include "protocol/Decoder.h"
#include "protocol/Script.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace velix::applogic {

// A script drawn by the module model, with no port and no emulator: the items' bytes go
// through the emulator's decoder into the same module core, in the order a port would carry
// them. Pauses are skipped and answers dropped; a download converts its folder in memory (no
// file is written) and plays the whole handshake against the model, a load sends its head and
// its file.
class ScriptRender
{
public:
    // Acts on one checked item; fails with why the module would not have it.
    base::Result<void> apply(const protocol::ScriptItem& item);
    // The screen as the emulator's snapshot stores it.
    QImage screen() const { return m_core.display().compose(true); }
    const module::ModuleCore& core() const { return m_core; }

private:
    // Feeds bytes to the module; returns what it answers to them.
    QByteArray feed(QByteArrayView bytes);
    base::Result<void> download(const QString& folder);
    base::Result<void> load(const protocol::ScriptItem& item);

    protocol::Decoder m_decoder;
    module::ModuleCore m_core;
};

} // namespace velix::applogic
