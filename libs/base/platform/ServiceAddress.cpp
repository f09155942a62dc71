#include "ServiceAddress.h"

#include <QHostAddress>

namespace {

bool refuse(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return false;
}

} // namespace

bool ServiceAddress::isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool ServiceAddress::isAllowed(const QUrl &url, QString *why)
{
    if (url.isEmpty())
        return refuse(why, QStringLiteral("no address is configured"));
    if (!url.isValid() || url.host().isEmpty())
        return refuse(why, QStringLiteral("the address is malformed"));
    if (!url.userInfo().isEmpty())
        return refuse(why, QStringLiteral("the address carries credentials"));
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") && !isLoopbackHost(url.host()))
        return refuse(why, QStringLiteral("plain http is allowed only to a loopback host"));
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return refuse(why, QStringLiteral("the scheme \"%1\" is not allowed").arg(scheme));
    if (why)
        why->clear();
    return true;
}
