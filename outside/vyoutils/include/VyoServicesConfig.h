#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>

class VyoServicesConfigTestAccess;

// The per-user services file $XDG_CONFIG_HOME/Ocuvi/services.ini: where the
// web service and the other services live, the environment's name and the
// crash-report endpoint and keys. No address or key is compiled in.
//
//   [web]      baseUrl=https://...       (or http:// on a loopback host)
//              siteUrl=https://...       (the web site; the base address when unset)
//              signWord=<the word shared with the service for page signatures>
//              region=china|overseas     (the users' region; overseas when unset)
//   [services] <kind>=<address>          (help, versionFeatures, ...)
//   [environment] name=production
//   [crash]    endpoint=..., and any further keys of the crash reporter
//   [mirroring] cipherKeys=<16 keys of 32 hex digits, comma-separated>
//   [slides]   playerScriptKey=<64 hex digits>
//   [storage]  urlTemplate=https://{bucket}.cos.{region}.example  (object storage)
//   [disk]     downloadHost=https://...  (the cloud drive's downloads; the
//              base address when unset) and downloadHost13, downloadHost14,
//              downloadHostIm for the environments "13", "14" and "im"
//   [updater]  the updater's keys (its public key file, the failed-log service, limits)
//
// Environment overrides, for tests and the run command:
//   OCUVI_SERVICES_FILE     another services file
//   OCUVI_SERVICE_BASE_URL  the web-service base address
//   OCUVI_SITE_URL          the web site's address
//   OCUVI_SERVICE_ENV       the environment name
//   OCUVI_STORAGE_URL_TEMPLATE  the object storage's address template
//   OCUVI_DISK_DOWNLOAD_HOST  [disk] downloadHost
//   OCUVI_SERVICE_PAGES     [services] addresses, "kind=address" separated by
//                           blanks (the run command names the local guide's)
class VyoServicesConfig
{
public:
    // Reads the file (and the overrides) anew; cheap enough to call per request.
    static VyoServicesConfig load();
    static QString filePath();

    // The base address when ServiceAddress allows it: https, or http to a
    // loopback host. Otherwise an empty QUrl, with the reason in *why.
    QUrl baseUrl(QString *why = nullptr) const;

    // The web site's address, allowed as the base address is; the base
    // address when none is set.
    QUrl siteUrl(QString *why = nullptr) const;

    QString serviceUrl(const QString &kind) const;   // [services]/<kind>
    QString environmentName() const;                  // "production" when unset
    QString region() const;                           // [web]/region as written
    QString crashValue(const QString &key) const;    // [crash]/<key>
    QString updaterValue(const QString &key) const;  // [updater]/<key>; never logged
    // [mirroring]/cipherKeys as written, one text per key; never logged.
    QStringList mirroringCipherKeys() const;
    // [slides]/playerScriptKey: 64 hex digits, the 32-byte key of the slide
    // player scripts; empty when unset or malformed. Never logged.
    QByteArray slidePlayerScriptKey() const;

    // [storage]/urlTemplate: the object storage's address with "{bucket}"
    // and "{region}" to fill in; empty when unset.
    QString storageUrlTemplate() const;
    // [web]/signWord: the word the parameter signatures of pages end with,
    // shared with the web service; empty when unset. Never logged.
    QString paramSignWord() const;
    // The cloud drive's download host of an environment, as written (the
    // caller checks it); the base address when none is set.
    QString diskDownloadHost(const QString &environment) const;
    // Every download host the file names (the base address without any).
    QStringList diskDownloadHosts() const;

private:
    friend class ::VyoServicesConfigTestAccess;

    QString m_baseUrl;
    QString m_storageUrlTemplate;
    QString m_paramSignWord;
    QString m_siteUrl;
    QString m_environment;
    QString m_region;
    QHash<QString, QString> m_services;
    QHash<QString, QString> m_crash;
    QHash<QString, QString> m_updater;
    QHash<QString, QString> m_disk;
    QStringList m_mirroringCipherKeys;
    QString m_slidePlayerScriptKey;
};
