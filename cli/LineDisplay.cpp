// SPDX-License-Identifier: MIT
#include "cli/LineDisplay.h"

#include "base/ProgramStart.h"

#include <algorithm>
#include <sys/ioctl.h>
#include <unistd.h>

namespace velix::cli {

namespace {

// Columns a character takes on a terminal: two for Hangul and the other wide scripts.
int columns(char32_t c)
{
    // Ranges of code points drawn two columns wide, among them Hangul jamo and syllables, CJK and
    // fullwidth forms. Everything else, combining marks included, counts one.
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6);
    return wide ? 2 : 1;
}

// Cut to fit one row, so that a progress line never wraps and the count of rows to go back
// up stays true.
QString fitted(const QString& line, int width)
{
    int used = 0;
    QString out;
    // toUcs4 gives whole code points, so cutting never splits a surrogate pair.
    for (const char32_t c : line.toUcs4()) {
        used += columns(c);
        // A wide character that would pass the width is dropped whole: at width 5, "ab한글" keeps
        // "ab한" (4 columns).
        if (used > width)
            break;
        out += QString::fromUcs4(&c, 1);
    }
    return out;
}

int terminalWidth(FILE* stream)
{
    winsize size{};
    // One column less than the terminal, so the last cell, which can wrap the cursor, is never
    // written. 79 when the size cannot be read.
    if (::ioctl(::fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 1)
        return size.ws_col - 1;
    return 79;
}

} // namespace

LineDisplay::LineDisplay(FILE* stream, bool terminal, QObject* parent)
    : QObject(parent), m_stream(stream), m_terminal(terminal)
{
    // Single-shot and started only when idle, so many setStatus calls within 100 ms cause one
    // redraw.
    m_redraw.setSingleShot(true);
    m_redraw.setInterval(100);
    connect(&m_redraw, &QTimer::timeout, this, [this] {
        erase();
        draw();
    });
}

LineDisplay::~LineDisplay()
{
    erase();
}

void LineDisplay::setStatus(const QString& key, const QString& text)
{
    if (!m_terminal)
        return;
    auto it = std::find_if(m_status.begin(), m_status.end(),
                           [&key](const auto& status) { return status.first == key; });
    if (text.isEmpty()) {
        if (it != m_status.end())
            m_status.erase(it);
    } else if (it == m_status.end()) {
        m_status.append({key, text});
    } else {
        it->second = text;
    }
    if (!m_redraw.isActive())
        m_redraw.start();
}

void LineDisplay::print(const QString& line, FILE* stream)
{
    erase();
    // Erase, print, redraw: the kept line lands where the progress lines were, and they reappear
    // below it.
    base::printLine(stream ? stream : m_stream, line);
    draw();
}

void LineDisplay::erase()
{
    if (m_drawn == 0)
        return;
    // Moves the cursor up by the rows drawn, then to column 0, then ESC[J clears to the end of the
    // screen.
    const QByteArray up = "\x1b[" + QByteArray::number(m_drawn) + "A\r\x1b[J";
    std::fwrite(up.constData(), 1, size_t(up.size()), m_stream);
    std::fflush(m_stream);
    m_drawn = 0;
}

void LineDisplay::draw()
{
    // Off a terminal nothing is drawn, so m_drawn stays 0 and erase() writes nothing.
    if (!m_terminal)
        return;
    const int width = terminalWidth(m_stream);
    for (const auto& [key, text] : m_status)
        base::printLine(m_stream, fitted(key + QStringLiteral("  ") + text, width));
    m_drawn = int(m_status.size());
}

} // namespace velix::cli
