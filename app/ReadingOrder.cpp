// SPDX-License-Identifier: MIT
#include "app/ReadingOrder.h"

#include <QWidget>
#include <algorithm>
#include <climits>
#include <vector>

namespace velix::app {

namespace {

// A control Tab stops at, or a container read as a whole: its place in its parent.
struct Item
{
    QWidget* widget;
    QRect rect;
    // True for a widget that is not itself a tab stop but holds some; it is read by recursing into
    // its own children.
    bool container;
};

using Items = std::vector<Item>;

bool takesTab(const QWidget* w)
{
    // A widget with a focus proxy is not counted; its proxy is a widget in its own right.
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

bool holdsTabStops(const QWidget* w)
{
    const QList<QWidget*> inner = w->findChildren<QWidget*>();
    return std::any_of(inner.begin(), inner.end(), [w](const QWidget* c) {
        // Searches all descendants, not just direct children, counting only those visible relative
        // to w and not separate windows.
        return takesTab(c) && !c->isWindow() && c->isVisibleTo(w);
    });
}

Items itemsOf(QWidget* area)
{
    Items items;
    for (QObject* child : area->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Only direct children are taken here, so containers keep their own inner order when
        // recursed into.
        if (!w || w->isWindow() || !w->isVisibleTo(area))
            continue;
        // A widget that takes Tab is one stop even if it has children; any other counts only if
        // something inside it does.
        if (takesTab(w))
            items.push_back({w, w->geometry(), false});
        else if (holdsTabStops(w))
            items.push_back({w, w->geometry(), true});
    }
    return items;
}

// Splits items into bands along one axis wherever nothing spans the gap between them: rows
// for Qt::Vertical, columns for Qt::Horizontal.
std::vector<Items> bands(Items items, Qt::Orientation axis)
{
    const auto lo = [axis](const Item& i) {
        return axis == Qt::Vertical ? i.rect.top() : i.rect.left();
    };
    const auto hi = [axis](const Item& i) {
        return axis == Qt::Vertical ? i.rect.top() + i.rect.height()
                                    : i.rect.left() + i.rect.width();
    };
    // Stable, so items with the same leading edge keep their child order.
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item& a, const Item& b) { return lo(a) < lo(b); });
    std::vector<Items> out;
    // reach is the farthest trailing edge so far; a new band starts only at or past it. Rows 0–20,
    // 10–30, 30–40: the second overlaps and joins, reach becomes 30, the third starts at 30 and
    // opens a second band.
    int reach = INT_MIN;
    for (const Item& item : items) {
        if (out.empty() || lo(item) >= reach)
            out.emplace_back();
        out.back().push_back(item);
        reach = std::max(reach, hi(item));
    }
    return out;
}

using Span = std::pair<int, int>;

std::vector<Span> rowSpans(const Items& column)
{
    std::vector<Span> spans;
    for (const Items& row : bands(column, Qt::Vertical)) {
        Span s{INT_MAX, INT_MIN};
        for (const Item& i : row)
            s = {std::min(s.first, i.rect.top()), std::max(s.second, i.rect.bottom() + 1)};
        spans.push_back(s);
    }
    return spans;
}

// True when some row of `a` stands beside two rows of `b`.
bool meetsTwo(const std::vector<Span>& a, const std::vector<Span>& b)
{
    return std::any_of(a.begin(), a.end(), [&b](const Span& s) {
        return std::count_if(b.begin(), b.end(), [&s](const Span& t) {
                   // Half-open spans overlap when each starts before the other ends; [0,20) and
                   // [20,40) do not meet.
                   return s.first < t.second && t.first < s.second;
               }) > 1;
    });
}

// Columns whose rows meet one to one are one table, read by lines.
bool oneTable(const std::vector<Items>& columns)
{
    std::vector<std::vector<Span>> spans;
    for (const Items& column : columns)
        spans.push_back(rowSpans(column));
    for (size_t i = 0; i < spans.size(); ++i) {
        for (size_t j = i + 1; j < spans.size(); ++j) {
            // Checked both ways: a row of either column beside two rows of the other means the
            // columns are not one table.
            if (meetsTwo(spans[i], spans[j]) || meetsTwo(spans[j], spans[i]))
                return false;
        }
    }
    return true;
}

void appendInOrder(Items items, QList<QWidget*>& out);

void append(const Item& item, QList<QWidget*>& out)
{
    if (item.container)
        appendInOrder(itemsOf(item.widget), out);
    else
        out.append(item.widget);
}

void appendInOrder(Items items, QList<QWidget*>& out)
{
    // A lone item needs no splitting; a container is opened here.
    if (items.size() == 1) {
        append(items.front(), out);
        return;
    }
    const std::vector<Items> rows = bands(items, Qt::Vertical);
    const std::vector<Items> columns = bands(items, Qt::Horizontal);
    // One row and one column means every item overlaps the chain of the others, so no band split
    // exists and position alone orders them.
    if (rows.size() == 1 && columns.size() == 1) {
        // Controls on top of each other: top first, then left.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return std::pair(a.rect.top(), a.rect.left()) < std::pair(b.rect.top(), b.rect.left());
        });
        for (const Item& item : items)
            append(item, out);
        return;
    }
    // Columns are read one after the other when there are several and either all stand in one row
    // or they do not form a table; otherwise rows are read. Each part recurses and is split again
    // on the other axis.
    const bool byColumns = columns.size() > 1 && (rows.size() == 1 || !oneTable(columns));
    for (const Items& part : byColumns ? columns : rows)
        appendInOrder(part, out);
}

} // namespace

QList<QWidget*> readingOrder(QWidget* area)
{
    QList<QWidget*> out;
    appendInOrder(itemsOf(area), out);
    return out;
}

} // namespace velix::app
