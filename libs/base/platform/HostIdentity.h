#pragma once

#include <QString>

// Who and where: the signed-in user of the operating system and a stable,
// non-reversible identifier of this computer.
class HostIdentity
{
public:
    static QString userName();
    static uint userId();
    // Hex SHA-256 of /etc/machine-id (or /var/lib/dbus/machine-id) with a fixed
    // application salt; never the raw id. Empty when neither file is readable.
    static QString machineIdHash();
    // Same, from a given machine-id file (tests).
    static QString machineIdHashFrom(const QString &path);
};
