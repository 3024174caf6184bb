// SPDX-License-Identifier: MIT
#include "ConversionBench.h"

#include "ImageFolder.h"
#include "bitmap/Converter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <limits>

namespace velix::bench {

namespace {

const QString kGoal = QStringLiteral(">= 0.5 x cat");

// Seconds for `cat` to read every picture into /dev/null, its start included, as `time`
// shows it in a shell; negative when cat failed.
double catSeconds(const QString& folder, const QStringList& names)
{
    QStringList paths;
    for (const QString& name : names)
        paths << QDir(folder).filePath(name);
    QProcess cat;
    cat.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    cat.start(QStringLiteral("cat"), paths);
    const bool ok = cat.waitForFinished(30000) && cat.exitStatus() == QProcess::NormalExit &&
                    cat.exitCode() == 0;
    const double seconds = double(clock.nsecsElapsed()) * 1e-9;
    return ok ? seconds : -1;
}

// Seconds for one conversion of the folder; negative when it failed.
double convertSeconds(const QString& folder, const QStringList& names)
{
    QElapsedTimer clock;
    clock.start();
    // 2.15 MB of pictures: far more than the module holds, so the converter is let past its
    // image memory to measure the copying.
    const bitmap::Conversion conversion =
        bitmap::convertFolder(folder, names, std::numeric_limits<qint32>::max());
    const double seconds = double(clock.nsecsElapsed()) * 1e-9;
    return conversion.ok && conversion.converted.size() == names.size() ? seconds : -1;
}

} // namespace

Row conversionSpeed(int runs)
{
    QTemporaryDir folder;
    const std::optional<Pictures> pictures =
        folder.isValid() ? writeConversionFolder(folder.path()) : std::nullopt;
    const QString measure = QStringLiteral("conversion, 400 BMP files of %1 MB (median of %2)")
                                .arg(pictures ? double(pictures->bytes) / 1e6 : 0.0, 0, 'f', 2)
                                .arg(runs);
    if (!pictures)
        return failedRow(measure, kGoal, QStringLiteral("그림 폴더를 쓸 수 없습니다."));
    // One of each first, unmeasured, so that both read from the page cache alike.
    convertSeconds(folder.path(), pictures->names);
    catSeconds(folder.path(), pictures->names);
    QList<double> convertRates;
    QList<double> catRates;
    const double megabytes = double(pictures->bytes) / 1e6;
    for (int run = 0; run < runs; ++run) {
        const double convert = convertSeconds(folder.path(), pictures->names);
        const double cat = catSeconds(folder.path(), pictures->names);
        if (convert <= 0 || cat <= 0)
            return failedRow(measure, kGoal, QStringLiteral("변환이나 cat이 실패했습니다."));
        convertRates.append(megabytes / convert);
        catRates.append(megabytes / cat);
    }
    const double convertRate = median(convertRates);
    const double catRate = median(catRates);
    const double ratio = convertRate / catRate;
    return {measure,
            QStringLiteral("%1 MB/s (cat %2 MB/s, %3 x)")
                .arg(convertRate, 0, 'f', 0)
                .arg(catRate, 0, 'f', 0)
                .arg(ratio, 0, 'f', 2),
            kGoal, ratio >= 0.5};
}

} // namespace velix::bench
