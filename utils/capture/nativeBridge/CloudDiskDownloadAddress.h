#pragma once

#include <QString>
#include <QUrl>

// Where a file the cloud-drive page asks to save is fetched from, and the
// name it is offered under. The page comes from the network, so a path
// leaves no configured host: the address must pass ServiceAddress and name
// one of the configured download hosts (or, for content paths, the content
// host), or it is refused.
class CloudDiskDownloadAddress
{
public:
    // A path starting with "download" is the whole address (https when it
    // names no scheme); any other is joined to the environment's download
    // host. Empty, with the reason in *why, when refused.
    static QUrl forDownloadPath(const QString &urlPath, QString *why);
    // A path below the content-delivery host.
    static QUrl forContentPath(const QString &urlPath, QString *why);
    // The configured download host of an environment ("13", "14", "im" or
    // any other).
    static QString downloadHost(const QString &environment);
    // A proposed file name reduced to a plain name: no folders, no "..", no
    // control characters; "download" when nothing is left.
    static QString plainFileName(const QString &name);

private:
    static QUrl joined(const QString &base, const QString &urlPath, QString *why);
    static bool isConfiguredDownloadHost(const QUrl &address);
};
