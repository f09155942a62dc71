#include "AddressText.h"

#include <QRegularExpression>

QString loggableAddress(const QString &text)
{
    // An address runs to the next space or quote. Its user and password end
    // at the last '@' before the query or fragment: a password may hold a raw
    // '/' or '@', which mangles a rare path with an '@' in it, fine for a
    // log line. The query and the fragment go whole.
    static const QRegularExpression address(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)([^\\s\"'<>]*)"));
    QString result;
    int last = 0;
    QRegularExpressionMatchIterator matches = address.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString rest = match.captured(2);
        const int queryAt = rest.indexOf(QRegularExpression(QStringLiteral("[?#]")));
        const QString beforeQuery = queryAt < 0 ? rest : rest.left(queryAt);
        result += text.midRef(last, match.capturedStart() - last) + match.captured(1)
            + beforeQuery.mid(beforeQuery.lastIndexOf(QLatin1Char('@')) + 1);
        last = match.capturedEnd();
    }
    return result + text.midRef(last);
}
