// SPDX-License-Identifier: MIT
#include "panels/HeadedRows.h"

#include "base/UiText.h"
#include "panels/PanelWidgets.h"
#include "panels/Twips.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

namespace velix::panels {

namespace {

// A heading's word starts where the digits start inside the field below it.
constexpr int kTextInset = 60;
// Fields of one row need their own width and a little air between them.
constexpr int kMinPitchPx = px(kRowFieldWidth) + 6;

std::vector<int> wordLefts(const QString& text, const QFont& font)
{
    const QFontMetrics metrics(font);
    std::vector<int> lefts;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u' ' && (i == 0 || text[i - 1] == u' '))
            lefts.push_back(metrics.horizontalAdvance(text.left(i)));
    }
    return lefts;
}

} // namespace

std::vector<int> addHeading(QWidget* parent, const char* name, const QString& text, int fieldsLeft,
                            int top, size_t rowWords)
{
    // The headings space their words with blanks, which line up with the fields in one face
    // only; the fields follow the words in whatever face this system shows instead.
    QFont font = parent->font();
    std::vector<int> lefts = wordLefts(text, font);
    const size_t inRow = std::min(lefts.size(), rowWords);
    int shortfall = 0;
    for (size_t i = 1; i < inRow; ++i)
        shortfall = std::max(shortfall, kMinPitchPx - (lefts[i] - lefts[i - 1]));
    // Qt widens each run of blanks by the word spacing, so one shortfall fixes every gap.
    if (shortfall > 0) {
        font.setWordSpacing(shortfall);
        lefts = wordLefts(text, font);
    }
    QLabel* label = addFittedLabel(parent, name, text, fieldsLeft + kTextInset, top);
    if (shortfall > 0) {
        label->setFont(font);
        label->adjustSize();
    }

    std::vector<int> columns;
    for (int left : lefts)
        columns.push_back(fieldsLeft + left * kTwipsPerPixel);
    return columns;
}

std::vector<QLineEdit*> addFieldsUnder(QWidget* parent, const std::vector<int>& columns, int top,
                                       std::initializer_list<RowField> fields, size_t first)
{
    Q_ASSERT(first + fields.size() <= columns.size());
    std::vector<QLineEdit*> edits;
    size_t column = first;
    for (const RowField& f : fields) {
        edits.push_back(addField(parent, f.name, QString::fromUtf8(f.text), base::ui(f.heading),
                                 {columns[column++], top, kRowFieldWidth, kFieldHeight}));
    }
    return edits;
}

QLabel* addFittedLabel(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    QLabel* label = addLabel(parent, name, text, {left, top, 0, kLabelHeight});
    label->adjustSize();
    return label;
}

} // namespace velix::panels
