#pragma once

#include <QString>
#include <QUrl>

// The one rule for the address of a web service, collector or crash-report
// endpoint: https, plain http only to a loopback host, no credentials.
class ServiceAddress
{
public:
    // False with the reason in *why when the address may not be used.
    static bool isAllowed(const QUrl &url, QString *why = nullptr);
    // localhost or a loopback address: reached without a proxy.
    static bool isLoopbackHost(const QString &host);
};
