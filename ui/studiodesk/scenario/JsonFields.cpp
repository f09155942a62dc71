/*
 * Reads single values out of a JSON object without ever failing: a missing key behaves like a
 * value of the wrong kind and gives the fallback. The readers of numbers kept as texts build on
 * text(), whose empty result does not convert and so ends as 0.
 */
#include "JsonFields.h"

#include <QJsonValue>

#include <cmath>
#include <limits>

QString JsonFields::text(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

int JsonFields::wholeNumber(const QJsonObject &object, const char *key, int fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    // 3.0 passes and gives 3, while 3.5 gives the fallback.
    if (!std::isfinite(number) || std::trunc(number) != number)
        return fallback;
    // Checked before the cast, because converting a double outside the int range is undefined;
    // 2147483648 gives the fallback.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return fallback;
    return int(number);
}

bool JsonFields::flag(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toBool(false);
}

int JsonFields::intFromText(const QJsonObject &object, const char *key)
{
    bool ok = false;
    const int number = text(object, key).toInt(&ok);
    return ok ? number : 0;
}

qint64 JsonFields::int64FromText(const QJsonObject &object, const char *key)
{
    bool ok = false;
    const qint64 number = text(object, key).toLongLong(&ok);
    return ok ? number : 0;
}

double JsonFields::doubleFromText(const QJsonObject &object, const char *key)
{
    bool ok = false;
    const double number = text(object, key).toDouble(&ok);
    // Qt also converts "inf" and "nan" successfully, hence the extra test.
    return ok && std::isfinite(number) ? number : 0.0;
}

QString JsonFields::doubleText(double value)
{
    return QString::number(value, 'g', 6);
}
