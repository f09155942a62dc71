#pragma once

#include <QMutex>
#include <QString>

// What NetworkManager tells of the connection in use: its primary
// connection, whether that is Wi-Fi ("802-11-wireless") and the SSID of its
// access point. Without NetworkManager the computer counts as wired. The bus
// is the system bus, or the session bus when OCUVI_NETWORKMANAGER_BUS is
// "session". Any thread; the facts are guarded.
class NetworkFacts
{
public:
    static NetworkFacts &instance();

    // Asks NetworkManager afresh (blocking, at most a few seconds a call).
    void refresh();
    bool isWifi() const;
    // The SSID as UTF-8, control characters left out; empty unless Wi-Fi.
    QString wifiName() const;

private:
    NetworkFacts() = default;

    mutable QMutex m_lock;
    bool m_wifi = false;
    QString m_wifiName;
};
