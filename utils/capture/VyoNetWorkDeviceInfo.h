#pragma once

#include <QString>

// The machine's network as NetworkManager tells it (through vyoutils): the
// Wi-Fi network in use and whether the connection in use is wired or
// wireless. Any thread.
class VyoNetWorkDeviceInfo
{
public:
    enum Kind { Wireless = 0, Wired = 1, NotDetermined = 2 };

    // Asks afresh; empty unless the connection in use is Wi-Fi.
    static QString getWifiName();
    // Asks afresh: Wi-Fi makes the kind wireless, Ethernet wired; another
    // connection, or no answer, leaves it as it was.
    static void initNetWorkDeviceInfo();
    // NotDetermined until a call decided otherwise.
    static int networkKind();
};
