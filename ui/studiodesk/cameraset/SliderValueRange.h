#pragma once

#include <QString>

#include <optional>

class QLineEdit;

// The ranges a slider row's number field can have (0 to 100, -50 to 50, 1 to
// 1000), each with its start value and the pattern the field accepts, and the
// rule that turns what was typed into a value.
struct SliderValueRange
{
    enum Kind {
        Percent = 0,
        Signed = 1,
        Thousand = 2,
    };

    int minimum = 0;
    int maximum = 100;
    int start = 0;
    QString pattern;

    // Nothing for a kind outside the table.
    static std::optional<SliderValueRange> ofKind(int kind);

    // The value a slider showing current takes from the field: none for an
    // empty field, which gets current back; otherwise the typed number (text
    // that reads as no number, such as a lone "-", counts 0) kept within
    // minimum and maximum.
    static std::optional<int> typedValue(QLineEdit *field, int current, int minimum, int maximum);
};
