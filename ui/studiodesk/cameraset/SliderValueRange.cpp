/*
 * Looks up a slider's limits, start value and input pattern by kind, and turns the text of its
 * number field into a value within given limits.
 */
#include "SliderValueRange.h"

#include <QLineEdit>

#include <iterator>

namespace {

struct RangeRow
{
    int minimum;
    int maximum;
    int start;
    const char *pattern;
};

// By kind. The patterns admit exactly the whole numbers of their range.
const RangeRow kRangeRows[] = {
    {0, 100, 0, "(0|[1-9]?\\d|100)$"},
    {-50, 50, 0, "^(?:-(?:[1-4]\\d|50|[1-9])|\\d|[1-4]\\d|50)$"},
    {1, 1000, 1, "^([1-9]|[1-9][0-9]|[1-9][0-9][0-9]|1000)$"},
};

} // namespace

std::optional<SliderValueRange> SliderValueRange::ofKind(int kind)
{
    // The kind is the row index, so the rows must keep the order of the Kind values.
    if (kind < 0 || kind >= int(std::size(kRangeRows)))
        return std::nullopt;
    const RangeRow &row = kRangeRows[kind];
    return SliderValueRange{row.minimum, row.maximum, row.start, QString::fromLatin1(row.pattern)};
}

std::optional<int> SliderValueRange::typedValue(QLineEdit *field, int current, int minimum, int maximum)
{
    const QString text = field->text();
    if (text.isEmpty()) {
        field->setText(QString::number(current));
        return std::nullopt;
    }
    // With limits 1 and 1000, a typed 1500 becomes 1000 and a 0 becomes 1.
    return qBound(minimum, text.toInt(), maximum);
}
