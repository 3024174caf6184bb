// SPDX-License-Identifier: MIT
#include "base/QtMessages.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace velix::base {

namespace {

// The handler that was in place before the first install, or null when we print ourselves.
QtMessageHandler qtHandler = nullptr;

void errorsOnly(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Debug, info and warning messages are dropped here.
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    if (qtHandler) {
        qtHandler(type, context, message);
        return;
    }
    // Formatted with Qt's message pattern, as Qt's own output would be.
    const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

} // namespace

void passOnlyQtErrors()
{
    // qInstallMessageHandler hands back the handler it replaced.
    const QtMessageHandler previous = qInstallMessageHandler(errorsOnly);
    // Installed twice, the first one's handler stays the one that prints.
    if (previous != errorsOnly)
        qtHandler = previous;
}

} // namespace velix::base
