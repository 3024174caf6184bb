// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"
#include "emulator/FaultInjector.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <optional>

class QCommandLineParser;

namespace velix::emulator {

// The command-line options that make the virtual module misbehave on purpose.
class FaultOptions
{
public:
    FaultOptions();

    QList<QCommandLineOption> options() const;
    // The plan the parsed options ask for; fails, saying why, when a value is not a number in
    // its range.
    base::Result<FaultPlan> read(const QCommandLineParser& parser) const;

private:
    QCommandLineOption m_delay;
    QCommandLineOption m_silentAfter;
    QCommandLineOption m_wrongAnswer;
    QCommandLineOption m_corrupt;
    QCommandLineOption m_hangUp;
};

} // namespace velix::emulator
