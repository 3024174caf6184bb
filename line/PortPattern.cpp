// SPDX-License-Identifier: MIT
#include "line/PortPattern.h"

#include "base/UiText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <glob.h>
#include <sys/stat.h>

namespace velix::line {

namespace {

// The device or file a path leads to, following links: two names of one device (a by-id link,
// /dev/ttyUSB0, a second node of the same device number) give the same identity. Empty when
// nothing is there.
QString identity(const QString& path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    if (S_ISCHR(st.st_mode))
        return QStringLiteral("c%1").arg(quint64(st.st_rdev));
    if (S_ISBLK(st.st_mode))
        return QStringLiteral("b%1").arg(quint64(st.st_rdev));
    return QStringLiteral("f%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
}

// What a --port value names: its device, or for a path that is not there (yet) the path
// itself, so that naming one missing path twice is still caught.
QString deviceKey(const QString& path)
{
    const QString found = identity(path);
    return found.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : found;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Compares runs of digits as numbers and everything else character by character, so that
// ttyUSB2 comes before ttyUSB10; names equal that way fall back to their plain order.
bool naturalLess(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const qsizetype startA = i;
            const qsizetype startB = j;
            while (i < a.size() && isDigit(a[i]))
                ++i;
            while (j < b.size() && isDigit(b[j]))
                ++j;
            // Leading zeros say nothing of the number.
            QStringView numberA = QStringView(a).mid(startA, i - startA);
            QStringView numberB = QStringView(b).mid(startB, j - startB);
            while (numberA.size() > 1 && numberA.front() == u'0')
                numberA = numberA.mid(1);
            while (numberB.size() > 1 && numberB.front() == u'0')
                numberB = numberB.mid(1);
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size();
            if (const int order = numberA.compare(numberB); order != 0)
                return order < 0;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    return a < b;
}

} // namespace

bool isPattern(const QString& value)
{
    return value.contains(u'*') || value.contains(u'?') || value.contains(u'[');
}

QStringList matchingPorts(const QString& pattern)
{
    glob_t found = {};
    QStringList ports;
    if (::glob(QFile::encodeName(pattern).constData(), GLOB_NOSORT, nullptr, &found) == 0) {
        for (size_t i = 0; i < found.gl_pathc; ++i) {
            const QString path = QFile::decodeName(found.gl_pathv[i]);
            struct stat st = {};
            if (::stat(found.gl_pathv[i], &st) == 0 && !S_ISDIR(st.st_mode))
                ports << path;
        }
    }
    ::globfree(&found);
    std::sort(ports.begin(), ports.end(), naturalLess);
    return ports;
}

base::Result<QStringList> expandPorts(const QStringList& values)
{
    QStringList ports;
    // Each device named so far, and the path that named it first.
    QHash<QString, QString> named;
    for (const QString& value : values) {
        QStringList paths{value};
        if (isPattern(value)) {
            paths = matchingPorts(value);
            if (paths.isEmpty())
                return base::fail(base::ui("--port %1: 맞는 포트가 없습니다").arg(value));
        }
        for (const QString& path : paths) {
            const QString key = deviceKey(path);
            if (const auto first = named.constFind(key); first != named.constEnd()) {
                const QString shown =
                    path == value ? value : QStringLiteral("%1 (%2)").arg(value, path);
                return base::fail(
                    base::ui("--port %1: %2과(와) 같은 장치입니다. 한 장치에는 한 번만 보냅니다")
                        .arg(shown, first.value()));
            }
            named.insert(key, path);
            ports << path;
        }
    }
    return ports;
}

QStringList presentPorts(const QStringList& values)
{
    QStringList ports;
    QSet<QString> devices;
    for (const QString& value : values) {
        for (const QString& path : isPattern(value) ? matchingPorts(value) : QStringList{value}) {
            const QString device = identity(path);
            if (device.isEmpty() || devices.contains(device))
                continue;
            devices.insert(device);
            ports << path;
        }
    }
    return ports;
}

QString byIdName(const QString& port, const QString& byIdFolder)
{
    const QDir folder(byIdFolder);
    const QString device = identity(port);
    if (device.isEmpty() || !folder.exists())
        return {};
    // A port named by one of the folder's links keeps that name, even where a device has two.
    const QFileInfo given(port);
    if (given.isSymLink() && QFileInfo(given.absolutePath()).canonicalFilePath() ==
                                 QFileInfo(byIdFolder).canonicalFilePath())
        return given.fileName();
    const QStringList names = folder.entryList(
        QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        if (identity(folder.filePath(name)) == device)
            return name;
    }
    return {};
}

} // namespace velix::line
