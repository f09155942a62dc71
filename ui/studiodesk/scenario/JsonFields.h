#pragma once

#include <QJsonObject>
#include <QString>

// Reading one key of a per-user JSON file that may have been edited by hand or
// cut short: a value of another kind reads as the key's fallback, never as a
// converted guess; numbers kept as texts are converted only when the whole
// text is a number.
class JsonFields
{
public:
    // A JSON text, else empty.
    static QString text(const QJsonObject &object, const char *key);
    // A JSON number with a whole value within int, else fallback.
    static int wholeNumber(const QJsonObject &object, const char *key, int fallback = 0);
    // A JSON boolean, else false.
    static bool flag(const QJsonObject &object, const char *key);
    // A JSON text holding an int / a 64-bit int / a finite double, else 0.
    static int intFromText(const QJsonObject &object, const char *key);
    static qint64 int64FromText(const QJsonObject &object, const char *key);
    static double doubleFromText(const QJsonObject &object, const char *key);

    // A double as the files keep it: general notation, at most six
    // significant digits, no trailing zeros (1234.5678 gives "1234.57").
    static QString doubleText(double value);
};
