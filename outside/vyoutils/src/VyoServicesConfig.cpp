#include "VyoServicesConfig.h"

#include "UserFolders.h"

#include <QFile>
#include <QHostAddress>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cctype>

namespace {

// A value with a comma comes back from QSettings as a list; an address may
// carry commas, so join it again.
QString textValue(const QSettings &file, const QString &key)
{
    const QVariant value = file.value(key);
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(',')).trimmed();
    return value.toString().trimmed();
}

QHash<QString, QString> readGroup(QSettings &file, const QString &group)
{
    QHash<QString, QString> values;
    file.beginGroup(group);
    const QStringList keys = file.childKeys();
    for (const QString &key : keys)
        values.insert(key, textValue(file, key));
    file.endGroup();
    return values;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool refuse(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return false;
}

} // namespace

QString VyoServicesConfig::filePath()
{
    const QString overridden = qEnvironmentVariable("OCUVI_SERVICES_FILE");
    if (!overridden.isEmpty())
        return overridden;
    return UserFolders::configDir() + QStringLiteral("/services.ini");
}

VyoServicesConfig VyoServicesConfig::load()
{
    VyoServicesConfig config;
    const QString path = filePath();
    if (QFile::exists(path)) {
        QSettings file(path, QSettings::IniFormat);
        if (file.status() != QSettings::NoError)
            qWarning("services file %s is not fully readable (status %d)", qPrintable(path), int(file.status()));
        config.m_baseUrl = textValue(file, QStringLiteral("web/baseUrl"));
        config.m_environment = textValue(file, QStringLiteral("environment/name"));
        config.m_services = readGroup(file, QStringLiteral("services"));
        config.m_crash = readGroup(file, QStringLiteral("crash"));
        config.m_mirroringCipherKeys = file.value(QStringLiteral("mirroring/cipherKeys")).toStringList();
        config.m_slidePlayerScriptKey = textValue(file, QStringLiteral("slides/playerScriptKey"));
    }
    const QString baseOverride = qEnvironmentVariable("OCUVI_SERVICE_BASE_URL").trimmed();
    if (!baseOverride.isEmpty())
        config.m_baseUrl = baseOverride;
    const QString environmentOverride = qEnvironmentVariable("OCUVI_SERVICE_ENV").trimmed();
    if (!environmentOverride.isEmpty())
        config.m_environment = environmentOverride;
    return config;
}

QString VyoServicesConfig::rawBaseUrl() const
{
    return m_baseUrl;
}

QUrl VyoServicesConfig::baseUrl(QString *why) const
{
    const QUrl url(m_baseUrl, QUrl::StrictMode);
    if (!isAllowedServiceUrl(url, why))
        return QUrl();
    return url;
}

bool VyoServicesConfig::isAllowedServiceUrl(const QUrl &url, QString *why)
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

QString VyoServicesConfig::serviceUrl(const QString &kind) const
{
    return m_services.value(kind);
}

QString VyoServicesConfig::environmentName() const
{
    return m_environment.isEmpty() ? QStringLiteral("production") : m_environment;
}

QString VyoServicesConfig::crashValue(const QString &key) const
{
    return m_crash.value(key);
}

QStringList VyoServicesConfig::mirroringCipherKeys() const
{
    return m_mirroringCipherKeys;
}

QByteArray VyoServicesConfig::slidePlayerScriptKey() const
{
    constexpr int kKeyBytes = 32;
    const QByteArray hex = m_slidePlayerScriptKey.toLatin1();
    const bool allHex = std::all_of(hex.cbegin(), hex.cend(), [](char c) { return std::isxdigit(uchar(c)); });
    if (hex.size() != 2 * kKeyBytes || !allHex)
        return QByteArray();
    return QByteArray::fromHex(hex);
}
