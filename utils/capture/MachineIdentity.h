#pragma once

#include <QString>

// The anonymous identity of this computer for usage analytics: a random UUID
// kept under "id" in an INI file of the application-data folder.
class MachineIdentity
{
public:
    // The stored identity; an empty or invalid one is replaced by a new UUID,
    // which is stored. A file that does not read as INI is kept aside first.
    static QString loadOrCreate(const QString &iniPath);
    // 36 characters, hexadecimal in 8-4-4-4-12 groups, not the nil UUID.
    static bool isValid(const QString &text);
};
