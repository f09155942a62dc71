#pragma once

#include <QString>

// The machine's address on the local network, as phones on the same network
// reach it.
class LocalAddress
{
public:
    // The first IPv4 address of an interface that is up, running and not the
    // loopback; empty when there is none.
    static QString firstIPv4();
};
