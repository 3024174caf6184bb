// SPDX-License-Identifier: MIT
#include "app/LineFit.h"

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>

namespace velix::app {

namespace {

const QString kEllipsis = QStringLiteral("…");

qsizetype lastSeparator(const QString& word)
{
    return std::max(word.lastIndexOf(u'/'), word.lastIndexOf(u'\\'));
}

// A word with a folder in it: a path, or a place in a file ("/a/b.velix:3:").
bool isPath(const QString& word)
{
    return lastSeparator(word) > 0;
}

// The path in at most `width` pixels when it can be: whole folders go from its middle
// ("/home/…/nightly/slow.velix:39:"), its first folder and its file name stay while they can.
QString shortenPath(const QString& path, const QFontMetrics& metrics, int width)
{
    const qsizetype split = lastSeparator(path);
    const QChar separator = path[split];
    const QStringList folders = path.left(split).split(separator);
    const QString name = path.mid(split);
    // The head: the first folder with what leads it ("/home", "C:"), or nothing.
    const qsizetype headEnd = folders.front().isEmpty() && folders.size() > 1 ? 2 : 1;
    const QString head = folders.mid(0, headEnd).join(separator);
    QStringList tries;
    for (qsizetype from = headEnd + 1; from <= folders.size(); ++from) {
        const QStringList tail = folders.mid(from);
        tries << head + separator + kEllipsis +
                     (tail.isEmpty() ? QString() : separator + tail.join(separator)) + name;
    }
    tries << kEllipsis + name;
    for (const QString& shorter : std::as_const(tries)) {
        if (metrics.horizontalAdvance(shorter) <= width)
            return shorter;
    }
    return tries.last();
}

} // namespace

QString fitLine(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList words = text.simplified().split(u' ');
    const auto over = [&] { return metrics.horizontalAdvance(words.join(u' ')) - width; };
    if (over() <= 0)
        return words.join(u' ');
    // The longest paths give first.
    QList<qsizetype> paths;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (isPath(words[i]))
            paths << i;
    }
    std::sort(paths.begin(), paths.end(),
              [&](qsizetype a, qsizetype b) { return words[a].size() > words[b].size(); });
    for (const qsizetype i : std::as_const(paths)) {
        const int excess = over();
        if (excess <= 0)
            break;
        words[i] = shortenPath(words[i], metrics, metrics.horizontalAdvance(words[i]) - excess);
    }
    // Still too long: the line keeps its first words, in at most a third of the room, and
    // as much of its end as the rest holds.
    QString head;
    qsizetype kept = 0;
    while (kept < words.size() - 1) {
        const QString longer = head + words[kept] + u' ';
        if (metrics.horizontalAdvance(longer) > width / 3)
            break;
        head = longer;
        ++kept;
    }
    const QString rest = words.mid(kept).join(u' ');
    // Qt's own measure of the cut text can differ from the advance by a dot.
    QString line;
    for (int room = width - metrics.horizontalAdvance(head); room > 0; --room) {
        line = head + metrics.elidedText(rest, Qt::ElideLeft, room);
        if (metrics.horizontalAdvance(line) <= width)
            break;
    }
    return line;
}

} // namespace velix::app
