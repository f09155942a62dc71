#include "HeaderValues.h"

qint64 HeaderValues::decimal(const QByteArray &text)
{
    const QByteArray trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 18)
        return -1;
    for (const char c : trimmed) {
        if (c < '0' || c > '9')
            return -1;
    }
    return trimmed.toLongLong();
}

bool HeaderValues::contentRange(const QByteArray &header, ContentRange *range)
{
    const QByteArray value = header.trimmed();
    if (!value.startsWith("bytes "))
        return false;
    const QByteArray spec = value.mid(6).trimmed();
    const int dash = spec.indexOf('-');
    const int slash = spec.indexOf('/');
    if (dash <= 0 || slash <= dash)
        return false;
    range->first = decimal(spec.left(dash));
    range->last = decimal(spec.mid(dash + 1, slash - dash - 1));
    const QByteArray total = spec.mid(slash + 1);
    range->total = total == "*" ? -1 : decimal(total);
    return range->first >= 0 && range->last >= range->first && (total == "*" || range->total > range->last);
}
