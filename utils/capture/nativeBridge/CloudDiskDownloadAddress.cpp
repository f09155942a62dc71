/*
 * Turns a path named by the page into a full address to fetch, or into an empty one with a reason.
 * A path is either a whole address or is joined to a configured base after a check that it cannot
 * climb out of it; the result must then pass ServiceAddress, and for downloads also match a
 * configured origin. The configuration is loaded anew on each use, so nothing is kept between
 * calls.
 */
#include "CloudDiskDownloadAddress.h"

#include "VyoServicesConfig.h"
#include "VyoUtils.h"
#include "VyoWebView.h"
#include "platform/ServiceAddress.h"

namespace {

bool setWhy(QString *why, const QString &text)
{
    if (why)
        *why = text;
    return false;
}

// A relative path of plain segments: no scheme, host, "..", "//" or "@".
bool isPlainPath(const QString &path)
{
    if (path.isEmpty() || path.contains(QLatin1String("//")) || path.contains(QLatin1Char('@'))
        || path.contains(QLatin1Char('\\')) || path.contains(QLatin1Char(':')))
        return false;
    const QStringList segments = path.split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        // Segments are compared after decoding, or "%2e%2e" would pass as a name and "a%2Fb" would
        // hide a separator.
        const QString decoded = QUrl::fromPercentEncoding(segment.toUtf8());
        if (decoded == QLatin1String("..") || decoded == QLatin1String(".") || decoded.contains(QLatin1Char('/')))
            return false;
    }
    return true;
}

} // namespace

QString CloudDiskDownloadAddress::downloadHost(const QString &environment)
{
    return VyoServicesConfig::load().diskDownloadHost(environment);
}

QUrl CloudDiskDownloadAddress::forDownloadPath(const QString &urlPath, QString *why)
{
    if (urlPath.isEmpty()) {
        setWhy(why, QStringLiteral("no path"));
        return QUrl();
    }
    QUrl address;
    // Only the first letters decide, so a relative "download/x.pdf" is read as the host "download"
    // and has to pass the same host check below.
    if (urlPath.startsWith(QLatin1String("download"))) {
        address = QUrl(urlPath.contains(QLatin1String("://")) ? urlPath : QStringLiteral("https://") + urlPath,
                       QUrl::StrictMode);
        if (!address.isValid() || !address.userInfo().isEmpty()) {
            setWhy(why, QStringLiteral("not an address"));
            return QUrl();
        }
    } else {
        address = joined(downloadHost(VyoUtils::getServerEnvironment()), urlPath, why);
        if (address.isEmpty())
            return QUrl();
    }
    QString rule;
    if (!ServiceAddress::isAllowed(address, &rule)) {
        setWhy(why, rule);
        return QUrl();
    }
    // Being an allowed service address is not enough: the origin must be that of a configured
    // download host, which matters most for whole addresses supplied by the page.
    if (!isConfiguredDownloadHost(address)) {
        setWhy(why, QStringLiteral("the host %1 is no download host").arg(address.host()));
        return QUrl();
    }
    return address;
}

QUrl CloudDiskDownloadAddress::forContentPath(const QString &urlPath, QString *why)
{
    const QUrl address = joined(VyoUtils::getCDNUrl(false), urlPath, why);
    QString rule;
    if (!address.isEmpty() && !ServiceAddress::isAllowed(address, &rule)) {
        setWhy(why, rule);
        return QUrl();
    }
    return address;
}

QUrl CloudDiskDownloadAddress::joined(const QString &base, const QString &urlPath, QString *why)
{
    const QString path = urlPath.startsWith(QLatin1Char('/')) ? urlPath.mid(1) : urlPath;
    // The check takes the text before its leading slash is removed, so "//host/x" is refused. It
    // covers the query too, so a ":" or "@" after the "?" also refuses the path. A lone "/" fails
    // as empty.
    if (!isPlainPath(urlPath) || path.isEmpty()) {
        setWhy(why, QStringLiteral("not a plain path"));
        return QUrl();
    }
    QUrl address(base, QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty()) {
        setWhy(why, QStringLiteral("no usable host is configured"));
        return QUrl();
    }
    QString basePath = address.path(QUrl::FullyEncoded);
    if (!basePath.endsWith(QLatin1Char('/')))
        basePath += QLatin1Char('/');
    const int query = path.indexOf(QLatin1Char('?'));
    address.setPath(basePath + (query < 0 ? path : path.left(query)), QUrl::TolerantMode);
    address.setQuery(query < 0 ? QString() : path.mid(query + 1));
    return address;
}

bool CloudDiskDownloadAddress::isConfiguredDownloadHost(const QUrl &address)
{
    const QStringList hosts = VyoServicesConfig::load().diskDownloadHosts();
    for (const QString &host : hosts) {
        if (VyoWebView::sameOrigin(address, QUrl(host, QUrl::StrictMode)))
            return true;
    }
    return false;
}

// "../x/.notes.txt" becomes "notes.txt", while "../.." is left with nothing and becomes
// "download". Both kinds of slash count as separators on every platform.
QString CloudDiskDownloadAddress::plainFileName(const QString &name)
{
    QString plain = name.mid(qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    QString kept;
    for (const QChar c : qAsConst(plain)) {
        // Format characters are invisible and include the marks that reverse text direction, which
        // could make a suffix look like another one.
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            kept += c;
    }
    kept = kept.trimmed();
    while (kept.startsWith(QLatin1Char('.')))
        kept.remove(0, 1);
    return kept.isEmpty() ? QStringLiteral("download") : kept;
}
