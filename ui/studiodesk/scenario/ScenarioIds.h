#pragma once

#include <QString>

// Identifiers of scenes, channels and sources: random UUIDs in lower case,
// braced (38 characters) as a rule, unbraced (36) for the live scene pattern.
// Identifiers come back from per-user files, so before one becomes part of a
// file or folder name it must have exactly one of these forms.
class ScenarioIds
{
public:
    static QString create();           // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"
    static QString createUnbraced();   // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"

    static bool isStoreForm(const QString &id);
    // A store identifier or an MD5 text (32 hexadecimal digits): the keys
    // that name content folders.
    static bool isContentKey(const QString &key);

    // isStoreForm, with a log line naming the use when the id is refused.
    static bool acceptInPath(const QString &id, const char *use);
};
