#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The one rule for the addresses the updater asks: https on the update host
// (scheme, host and port of the update description's address), no user
// information. Redirects are followed only to such addresses.
class UpdateAddress
{
public:
    static constexpr int MaxRedirects = 10;

    // https://host:port of an address; empty for one without a host.
    static QUrl originOf(const QUrl &url);
    // False, with the reason in *why, unless the address lies on the origin.
    static bool isAllowed(const QUrl &url, const QUrl &origin, QString *why = nullptr);
    // 301, 302, 303, 305, 307 and 308 (a 308 is followed like a 307).
    static bool isRedirect(int status);
    // Where a Location leads: resolved against the request's address, and
    // allowed; otherwise an empty address and the reason in *why.
    static QUrl redirectTarget(const QUrl &requested, const QByteArray &location, const QUrl &origin,
                               QString *why = nullptr);
    // The address as the log shows it: no user information, no fragment,
    // query keys without their values.
    static QString forLog(const QUrl &url);
};
