// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>
#include <QString>
#include <initializer_list>
#include <limits>
#include <vector>

class QLabel;
class QWidget;

// Rows of fields under a heading label whose words name the columns, as the drawing and
// image memory panels lay them out.
namespace velix::panels {

// One field of a row: its name, initial text and the heading the status bar names.
struct RowField
{
    const char* name;
    const char* text;
    const char* heading;
};

// Adds a heading label whose first word stands over a field starting at fieldsLeft and
// returns, in twips, the left edge of a field under each of its words. Where the font sets
// two of the first rowWords words closer than a field's width, the gaps are widened; the
// text itself is kept word for word.
std::vector<int> addHeading(QWidget* parent, const char* name, const QString& text, int fieldsLeft,
                            int top, size_t rowWords = std::numeric_limits<size_t>::max());

// Adds fields of a standard width, the first under columns[first], the next under the
// following column, and so on; top in twips.
std::vector<QLineEdit*> addFieldsUnder(QWidget* parent, const std::vector<int>& columns, int top,
                                       std::initializer_list<RowField> fields, size_t first = 0);

// Adds a one-line label as wide as its text, so no font clips it.
QLabel* addFittedLabel(QWidget* parent, const char* name, const QString& text, int left, int top);

// The width of a field in these rows, in twips: room for five digits.
inline constexpr int kRowFieldWidth = 660;

} // namespace velix::panels
