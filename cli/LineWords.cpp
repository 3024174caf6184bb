// SPDX-License-Identifier: MIT
#include "cli/LineWords.h"

#include "base/UiText.h"

namespace velix::cli {

namespace {

QString seconds(qint64 ms)
{
    // Milliseconds to seconds with one decimal: 12400 ms gives "12.4".
    return base::ui("%1초").arg(double(ms) / 1000, 0, 'f', 1);
}

} // namespace

QString resultLine(const line::PortResult& result)
{
    QString text = (result.ok ? base::ui("%1: 성공, %2") : base::ui("%1: 실패, %2"))
                       .arg(result.port, seconds(result.milliseconds()));
    // The answers follow the time in order, each after a comma. For a failure the reason ends the
    // line after a colon.
    for (const QString& answer : result.answers)
        text += QStringLiteral(", ") + answer;
    if (!result.ok)
        text += QStringLiteral(": ") + result.failure;
    return text;
}

QString summaryLine(const std::vector<line::PortResult>& results, Counted counted)
{
    QStringList failures;
    for (const line::PortResult& result : results) {
        if (!result.ok)
            failures << QStringLiteral("%1: %2").arg(result.port, result.failure);
    }
    const qsizetype count = qsizetype(results.size());
    // The ok count is derived from the failures: 8 results with 1 failure give 7.
    const qsizetype ok = count - failures.size();
    QString text;
    if (counted == Counted::Modules)
        text = base::ui("모듈 %1개: 성공 %2").arg(count).arg(ok);
    else if (count == 1)
        text = base::ui("포트 1개: 성공 %1").arg(ok);
    else
        text = base::ui("포트 %1개: 성공 %2").arg(count).arg(ok);
    if (!failures.isEmpty())
        text +=
            base::ui(", 실패 %1: %2").arg(failures.size()).arg(failures.join(QStringLiteral("; ")));
    return text;
}

QString itemProgress(int index, int count)
{
    // index is 0-based and shown 1-based: index 11 of 1000 reads 12/1000.
    return base::ui("줄 %1/%2").arg(index + 1).arg(count);
}

QString blockProgress(int done, int count)
{
    // done is shown as given, not shifted like the item index.
    return base::ui("블록 %1/%2").arg(done).arg(count);
}

} // namespace velix::cli
