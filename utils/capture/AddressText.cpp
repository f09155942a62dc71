#include "AddressText.h"

#include <QRegularExpression>

QString loggableAddress(const QString &text)
{
    // Everything between "scheme://" and the last '@' before the next space,
    // '?' or '#' goes: a password may hold a raw '/' or '@'. That mangles a
    // rare path with an '@' in it, which is fine for a log line.
    const QRegularExpression userInfo(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)[^\\s?#]*@"));
    QString result = text;
    return result.replace(userInfo, QStringLiteral("\\1"));
}
