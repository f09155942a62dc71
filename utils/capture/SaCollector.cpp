/*
 * Builds the address for usage events in steps a caller can chain: proxySettingsPath picks the
 * settings file, project turns its LB_SERVER value into a project name, and collectorUrl joins
 * that name to the configured service address. Nothing is kept here between calls.
 */
#include "SaCollector.h"

#include "VyoServicesConfig.h"

#include <QDebug>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QString kProxySettingsName = QStringLiteral("VYOServerProxy.ini");

// A value with a comma comes back from QSettings as a list; it is still a value.
QString lbServer(const QString &path)
{
    // An unquoted "a,b" is read as a list of two and joined back to "a,b"; simplified() then makes
    // a value of blanks empty, which project() counts as missing.
    const QVariant value = QSettings(path, QSettings::IniFormat).value(QStringLiteral("LB_SERVER"));
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(',')).simplified();
    return value.toString().simplified();
}

} // namespace

QString SaCollector::proxySettingsPath(const QString &appDir, const QString &dataDir)
{
    const QString inAppDir = QStringLiteral("%1/%2").arg(appDir, kProxySettingsName);
    if (QFileInfo::exists(inAppDir))
        return inAppDir;
    return QStringLiteral("%1/%2").arg(dataDir, kProxySettingsName);
}

QString SaCollector::project(const QString &proxySettingsPath)
{
    const QString value = lbServer(proxySettingsPath);
    qInfo().noquote() << "strLB:" << value;
    return value.isEmpty() ? QStringLiteral("production") : QStringLiteral("default");
}

QString SaCollector::collectorUrl(const QString &project)
{
    const QString base = VyoServicesConfig::load().serviceUrl(QStringLiteral("analytics"));
    if (base.isEmpty())
        return QString();
    QUrl url(base, QUrl::StrictMode);
    if (!url.isValid()) {
        qWarning("the analytics collector address of the services file is malformed");
        return QString();
    }
    // Trailing slashes go first, so that "/v1/" and "/v1" both give "/v1/sa" and an empty path
    // gives "/sa".
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/sa"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("project"), project);
    // Replaces a query that the configured address may carry.
    url.setQuery(query);
    return url.toString();
}
