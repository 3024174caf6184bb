// SPDX-License-Identifier: MIT
#include "applogic/TrafficScript.h"

#include "base/UiText.h"
#include "protocol/Script.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>

namespace velix::applogic {

namespace {

QString transferLine(const BmpTransfer& transfer, const QString& folder)
{
    if (transfer.kind == BmpTransfer::Kind::Download)
        return protocol::printDownload(transfer.path, folder);
    return protocol::printLoad(transfer.path, transfer.x, transfer.y, transfer.layer, folder);
}

QString comment(const TrafficLine& line)
{
    return QStringLiteral("# ") + line.body();
}

} // namespace

TrafficScript trafficScript(const std::vector<const TrafficLine*>& lines, const QString& folder)
{
    TrafficScript script;
    QStringList out;
    std::optional<qint64> lastMs; // the last traffic kept or stood for
    // A transfer line was kept, and the bytes that follow are its own.
    bool transferKept = false;
    const auto pauseBefore = [&](const TrafficLine& line) {
        if (lastMs && line.timeMs - *lastMs > kScriptPauseMs)
            out << protocol::printWait(
                int(std::min<qint64>(line.timeMs - *lastMs, protocol::kMaxScriptWaitMs)));
    };
    for (const TrafficLine* line : lines) {
        if (line->told)
            continue;
        if (line->transfer) {
            pauseBefore(*line);
            out << transferLine(*line->transfer, folder);
            ++script.commands;
            transferKept = true;
        } else if (line->transferBytes) {
            // Bytes of a transfer whose start is not among the lines: sending them again
            // as they are would not run the module's handshake, so they are only shown.
            if (!transferKept)
                out << comment(*line);
        } else if (line->direction == link::Direction::In) {
            out << comment(*line);
        } else {
            pauseBefore(*line);
            out << protocol::printBytes(line->bytes);
            ++script.commands;
            transferKept = false;
        }
        lastMs = line->timeMs;
    }
    if (script.commands > 0)
        script.text = out.join(u'\n') + u'\n';
    return script;
}

base::Result<void> saveScript(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        if (file.commit())
            return {};
    }
    return base::fail(base::ui("스크립트를 %1에 저장하지 못했습니다: %2")
                          .arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace velix::applogic
