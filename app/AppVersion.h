#pragma once

#include <QString>

// The studio's version: the built-in one (the project's version), or a stored override that has the
// form of a version (three runs of digits, each followed by a point, then
// any non-space text).
class AppVersion
{
public:
    static QString builtIn();
    static QString resolve(const QString &storedOverride);
};
