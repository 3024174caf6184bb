// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>
#include <cstdio>

namespace velix::cli {

// Standard output while many ports run. Lines printed stay; on a terminal, below them, one
// line per port still running says how far it is, rewritten in place (at most ten times a
// second, so a fast line costs the terminal little). Elsewhere only the lines printed appear.
class LineDisplay : public QObject
{
    Q_OBJECT
public:
    explicit LineDisplay(FILE* stream, bool terminal, QObject* parent = nullptr);
    ~LineDisplay() override;

    // The progress line of `key` (a port); an empty text takes it away.
    void setStatus(const QString& key, const QString& text);
    // A line that stays, above the progress lines; to standard error, say, for a note.
    void print(const QString& line, FILE* stream = nullptr);

private:
    void erase();
    void draw();

    FILE* m_stream;
    bool m_terminal;
    QList<QPair<QString, QString>> m_status;
    int m_drawn = 0; // progress lines on the screen now
    QTimer m_redraw;
};

} // namespace velix::cli
