#pragma once

#include <QString>

// Helpers of the web-service client that requests share.
class WebProxyHelper
{
public:
    // The device description every request carries in "x-ocuvi-device": compact
    // JSON {"os","osVersion","arch","deviceId","appVersion"}; deviceId is the
    // hashed machine identifier, never the raw one.
    static QString getXVyoDeviceMapInfo();
    // The page's proof of the signed-in user at a server time: an
    // HMAC-SHA256 keyed by the session's login secret; empty when signed out.
    static QString getSafeKey(quint64 userId, quint64 serverTime);
    // The signature of a school's requests at a server time, keyed the same way.
    static QString getSignKey(quint64 schoolId, quint64 serverTime);
    // An HMAC-SHA256 of the query text keyed by the login secret, as lower-case
    // hex; empty when signed out.
    static QString getSignWithSecretAfterLogin(const QString &query);
};
