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
};
