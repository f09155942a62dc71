/*
 * Decides whether an address may be asked and how it is logged. originOf reduces the configured
 * address to scheme, host and port, and isAllowed holds other addresses against that;
 * redirectTarget resolves a Location and passes the result through isAllowed. Nothing here keeps
 * state, so the caller counts the redirects.
 */
#include "UpdateAddress.h"

#include <QUrlQuery>

namespace {

constexpr int kHttpsPort = 443;

bool refuseAddress(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return false;
}

} // namespace

QUrl UpdateAddress::originOf(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    QUrl origin;
    origin.setScheme(url.scheme().toLower());
    origin.setHost(url.host());
    origin.setPort(url.port(kHttpsPort));
    return origin;
}

bool UpdateAddress::isAllowed(const QUrl &url, const QUrl &origin, QString *why)
{
    if (!url.isValid() || url.host().isEmpty())
        return refuseAddress(why, QStringLiteral("not a valid address"));
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return refuseAddress(why, QStringLiteral("only https is allowed"));
    if (!url.userInfo().isEmpty())
        return refuseAddress(why, QStringLiteral("an address with user information is not allowed"));
    if (origin.isEmpty() || origin.scheme() != QLatin1String("https"))
        return refuseAddress(why, QStringLiteral("no https update host is configured"));
    // A missing port counts as 443 on both sides, so an address without a port equals one with
    // ":443", while ":8443" differs from both.
    if (url.host().compare(origin.host(), Qt::CaseInsensitive) != 0 || url.port(kHttpsPort) != origin.port(kHttpsPort))
        return refuseAddress(why, QStringLiteral("only the update host %1:%2 is allowed")
                               .arg(origin.host())
                               .arg(origin.port(kHttpsPort)));
    return true;
}

bool UpdateAddress::isRedirect(int status)
{
    switch (status) {
    case 301:
    case 302:
    case 303:
    case 305:
    case 307:
    case 308:
        return true;
    default:
        return false;
    }
}

QUrl UpdateAddress::redirectTarget(const QUrl &requested, const QByteArray &location, const QUrl &origin, QString *why)
{
    const QUrl given = QUrl::fromEncoded(location.trimmed(), QUrl::StrictMode);
    // An empty Location would resolve to the requested address itself, so it is refused before
    // resolving.
    if (location.trimmed().isEmpty() || !given.isValid()) {
        refuseAddress(why, QStringLiteral("the redirect has no valid Location"));
        return QUrl();
    }
    const QUrl target = requested.resolved(given);
    // Checked after resolving, because a relative Location such as "/b/x.json" has no scheme or
    // host of its own.
    if (!isAllowed(target, origin, why))
        return QUrl();
    return target;
}

QString UpdateAddress::forLog(const QUrl &url)
{
    QString shown = url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (!url.hasQuery())
        return shown;
    QStringList keys;
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyEncoded);
    // A query "?id=7&v=2" is shown as "?id=&v=".
    for (const auto &item : items)
        keys.append(item.first + QLatin1Char('='));
    return shown + QLatin1Char('?') + keys.join(QLatin1Char('&'));
}
