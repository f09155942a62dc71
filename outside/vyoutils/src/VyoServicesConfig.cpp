/*
 * Collects service addresses and keys from an INI file and lets environment variables override
 * some of them. load() builds a complete object: file values first, then the overrides, so a
 * variable wins over the file and also works without one. The getters then only look up, apply
 * fallbacks or check the form of a value, without reading the file again. The base address is the
 * common fallback, serving for the site and for disk downloads when they have no setting of their
 * own.
 */
#include "VyoServicesConfig.h"

#include "IniFileSnapshot.h"

#include "platform/ServiceAddress.h"
#include "platform/UserFolders.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cctype>

namespace {

// A value with a comma comes back as a list; an address may carry commas, so
// join it again.
QString textValue(const IniFileSnapshot &file, const QString &key)
{
    const QVariant value = file.value(key);
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(',')).trimmed();
    return value.toString().trimmed();
}

// Keys come without their group name, so "services/x" is stored as "x".
QHash<QString, QString> readGroup(const IniFileSnapshot &file, const QString &group)
{
    QHash<QString, QString> values;
    const QStringList keys = file.childKeys(group);
    for (const QString &key : keys)
        values.insert(key, textValue(file, group + QLatin1Char('/') + key));
    return values;
}

} // namespace

QString VyoServicesConfig::filePath()
{
    // Replaces the whole path of the file, not just its folder.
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
        // Read anew each time: a file rewritten within the same moment at the
        // same size must not come back with its old values.
        bool readable = false;
        const IniFileSnapshot file = IniFileSnapshot::read(path, &readable);
        // An unreadable file is only reported; loading goes on, so the environment overrides below
        // still apply.
        if (!readable)
            qWarning("services file %s cannot be read", qPrintable(path));
        config.m_baseUrl = textValue(file, QStringLiteral("web/baseUrl"));
        config.m_environment = textValue(file, QStringLiteral("environment/name"));
        config.m_services = readGroup(file, QStringLiteral("services"));
        config.m_crash = readGroup(file, QStringLiteral("crash"));
        config.m_updater = readGroup(file, QStringLiteral("updater"));
        config.m_disk = readGroup(file, QStringLiteral("disk"));
        // Read without textValue(), since here the commas separate the keys and must not be joined
        // again.
        config.m_mirroringCipherKeys = file.value(QStringLiteral("mirroring/cipherKeys")).toStringList();
        config.m_slidePlayerScriptKey = textValue(file, QStringLiteral("slides/playerScriptKey"));
        config.m_storageUrlTemplate = textValue(file, QStringLiteral("storage/urlTemplate"));
        config.m_paramSignWord = textValue(file, QStringLiteral("web/signWord"));
        config.m_siteUrl = textValue(file, QStringLiteral("web/siteUrl"));
        config.m_region = textValue(file, QStringLiteral("web/region"));
    }
    // For this and the next four variables, one that is unset or holds only spaces leaves the
    // file's value in place.
    const QString siteOverride = qEnvironmentVariable("OCUVI_SITE_URL").trimmed();
    if (!siteOverride.isEmpty())
        config.m_siteUrl = siteOverride;
    const QString storageOverride = qEnvironmentVariable("OCUVI_STORAGE_URL_TEMPLATE").trimmed();
    if (!storageOverride.isEmpty())
        config.m_storageUrlTemplate = storageOverride;
    const QString diskOverride = qEnvironmentVariable("OCUVI_DISK_DOWNLOAD_HOST").trimmed();
    // Changes the general host only; a host set for a particular environment still comes first in
    // diskDownloadHost().
    if (!diskOverride.isEmpty())
        config.m_disk.insert(QStringLiteral("downloadHost"), diskOverride);
    const QString baseOverride = qEnvironmentVariable("OCUVI_SERVICE_BASE_URL").trimmed();
    if (!baseOverride.isEmpty())
        config.m_baseUrl = baseOverride;
    const QString environmentOverride = qEnvironmentVariable("OCUVI_SERVICE_ENV").trimmed();
    if (!environmentOverride.isEmpty())
        config.m_environment = environmentOverride;
    // Holds pairs of kind and address, separated by spaces; they are merged into the services of
    // the file and replace equal kinds.
    const QStringList pages = qEnvironmentVariable("OCUVI_SERVICE_PAGES").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &page : pages) {
        // Splits at the first equals sign, so "a=b=c" gives kind "a" with "b=c", and an address
        // may contain more of them. A part with no sign, or with nothing before it, is ignored.
        const int equals = page.indexOf(QLatin1Char('='));
        if (equals > 0)
            config.m_services.insert(page.left(equals), page.mid(equals + 1));
    }
    return config;
}

// Returns an empty URL when the address is refused; strict parsing keeps Qt from repairing a
// malformed one before the check.
QUrl VyoServicesConfig::baseUrl(QString *why) const
{
    const QUrl url(m_baseUrl, QUrl::StrictMode);
    if (!ServiceAddress::isAllowed(url, why))
        return QUrl();
    return url;
}

QUrl VyoServicesConfig::siteUrl(QString *why) const
{
    // Only an unset site falls back to the base address. One that is set but refused gives an
    // empty URL, so a wrong setting is not hidden by the fallback.
    if (m_siteUrl.isEmpty())
        return baseUrl(why);
    const QUrl url(m_siteUrl, QUrl::StrictMode);
    if (!ServiceAddress::isAllowed(url, why))
        return QUrl();
    return url;
}

QString VyoServicesConfig::serviceUrl(const QString &kind) const
{
    // A kind that is not configured gives an empty string.
    return m_services.value(kind);
}

QString VyoServicesConfig::environmentName() const
{
    return m_environment.isEmpty() ? QStringLiteral("production") : m_environment;
}

// Looks for a host in three steps: the environment's own key, then "downloadHost", then the base
// address. Environment "13" tries "downloadHost13" first, while a name outside the table goes
// straight to the general host.
QString VyoServicesConfig::diskDownloadHost(const QString &environment) const
{
    static const QHash<QString, QString> keys{{QStringLiteral("13"), QStringLiteral("downloadHost13")},
                                              {QStringLiteral("14"), QStringLiteral("downloadHost14")},
                                              {QStringLiteral("im"), QStringLiteral("downloadHostIm")}};
    const QString own = m_disk.value(keys.value(environment));
    if (!own.isEmpty())
        return own;
    const QString host = m_disk.value(QStringLiteral("downloadHost"));
    return host.isEmpty() ? m_baseUrl : host;
}

// Lists the configured hosts in a fixed order, the general one first, without removing duplicates.
// The base address is listed only when no host is set, in line with the last step of
// diskDownloadHost().
QStringList VyoServicesConfig::diskDownloadHosts() const
{
    QStringList hosts;
    for (const QString &key : {QStringLiteral("downloadHost"), QStringLiteral("downloadHost13"),
                               QStringLiteral("downloadHost14"), QStringLiteral("downloadHostIm")}) {
        const QString host = m_disk.value(key);
        if (!host.isEmpty())
            hosts << host;
    }
    if (hosts.isEmpty() && !m_baseUrl.isEmpty())
        hosts << m_baseUrl;
    return hosts;
}

QString VyoServicesConfig::region() const
{
    return m_region;
}

QString VyoServicesConfig::crashValue(const QString &key) const
{
    return m_crash.value(key);
}

QString VyoServicesConfig::updaterValue(const QString &key) const
{
    return m_updater.value(key);
}

QStringList VyoServicesConfig::mirroringCipherKeys() const
{
    return m_mirroringCipherKeys;
}

QByteArray VyoServicesConfig::slidePlayerScriptKey() const
{
    constexpr int kKeyBytes = 32;
    const QByteArray hex = m_slidePlayerScriptKey.toLatin1();
    // fromHex() skips characters that are not hex digits, so they have to be caught here. Only
    // exactly 64 digits pass and give 32 bytes; anything else returns an empty array.
    const bool allHex = std::all_of(hex.cbegin(), hex.cend(), [](char c) { return std::isxdigit(uchar(c)); });
    if (hex.size() != 2 * kKeyBytes || !allHex)
        return QByteArray();
    return QByteArray::fromHex(hex);
}

QString VyoServicesConfig::storageUrlTemplate() const
{
    return m_storageUrlTemplate;
}

QString VyoServicesConfig::paramSignWord() const
{
    return m_paramSignWord;
}
