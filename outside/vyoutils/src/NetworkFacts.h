#pragma once

#include "VyoUtils.h"

#include <QMutex>
#include <QString>

// What NetworkManager tells of the connection in use: its primary
// connection, its type (Wi-Fi "802-11-wireless", Ethernet "802-3-ethernet"
// or another) and the SSID of its access point. Without NetworkManager the
// type is unknown and the computer counts as not on Wi-Fi. The bus
// is the system bus, or the session bus when OCUVI_NETWORKMANAGER_BUS is
// "session". Any thread; the facts are guarded.
class NetworkFacts
{
public:
    static NetworkFacts &instance();

    // Asks NetworkManager afresh (blocking, at most a few seconds a call).
    void refresh();
    bool isWifi() const;
    VyoUtils::NetworkConnection connection() const;
    // The SSID as UTF-8, control characters left out; empty unless Wi-Fi.
    QString wifiName() const;

private:
    NetworkFacts() = default;

    mutable QMutex m_lock;
    VyoUtils::NetworkConnection m_connection = VyoUtils::NetworkConnection::Unknown;
    QString m_wifiName;
};
