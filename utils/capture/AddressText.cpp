#include "AddressText.h"

#include <QRegularExpression>

#include <functional>

namespace {

const QString kHidden = QStringLiteral("[hidden]");

// What follows "scheme://" up to the query or fragment, from its host on: a
// password may hold a raw '/' or '@', so the user part ends at the last '@'
// when the first segment holds a ':' or an '@' (a user, or a host and port);
// else an '@' belongs to the path. A rare path with an '@' after a port is
// mangled, fine for a log line.
QString fromHostOn(const QString &rest)
{
    static const QRegularExpression queryOrFragment(QStringLiteral("[?#]"));
    const int queryAt = rest.indexOf(queryOrFragment);
    const QString beforeQuery = queryAt < 0 ? rest : rest.left(queryAt);
    const QString firstSegment = beforeQuery.left(beforeQuery.indexOf(QLatin1Char('/')));
    if (!firstSegment.contains(QLatin1Char(':')) && !firstSegment.contains(QLatin1Char('@')))
        return beforeQuery;
    return beforeQuery.mid(beforeQuery.lastIndexOf(QLatin1Char('@')) + 1);
}

// A host name, an IPv4 or a bracketed IPv6 address, with an optional port.
bool isPlainHost(const QString &host)
{
    static const QRegularExpression plain(QStringLiteral(
        "^(?:[A-Za-z0-9](?:[A-Za-z0-9-]*)(?:\\.[A-Za-z0-9-]+)*\\.?|\\[[0-9A-Fa-f:.]+\\])(?::[0-9]{1,5})?$"));
    return host.isEmpty() || (host.size() <= 260 && plain.match(host).hasMatch());
}

// Each address of the text (it runs to the next space or quote) replaced by
// what shown() makes of its scheme and what follows "://".
QString replaceAddresses(const QString &text, const std::function<QString(const QString &, const QString &)> &shown)
{
    static const QRegularExpression address(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)([^\\s\"'<>]*)"));
    QString result;
    int last = 0;
    QRegularExpressionMatchIterator matches = address.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += text.midRef(last, match.capturedStart() - last) + shown(match.captured(1), match.captured(2));
        last = match.capturedEnd();
    }
    return result + text.midRef(last);
}

} // namespace

QString loggableWholeAddress(const QString &address)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    const QRegularExpressionMatch match = scheme.match(address);
    if (!match.hasMatch())
        return kHidden;
    const QString hostOn = fromHostOn(address.mid(match.capturedEnd()));
    const QString host = hostOn.left(hostOn.indexOf(QLatin1Char('/')));
    return match.captured() + (isPlainHost(host) ? host : kHidden);
}

QString loggableAddress(const QString &text)
{
    return replaceAddresses(text, [](const QString &scheme, const QString &rest) {
        return loggableWholeAddress(scheme + rest);
    });
}

QString addressWithoutCredentials(const QString &text)
{
    return replaceAddresses(text, [](const QString &scheme, const QString &rest) { return scheme + fromHostOn(rest); });
}
