#pragma once

#include <QString>

// The rule for every relative path an update description names (files to
// patch, patch files, files to delete): "/"-separated, not absolute, no ".."
// segment, no backslash, no drive letter, no control character, and below
// its base folder once normalised. Checked before anything is backed up,
// patched, copied or deleted.
class RelativePath
{
public:
    static constexpr int MaxLength = 1024;

    static bool isSafe(const QString &path, QString *why = nullptr);
    // base + "/" + path, normalised; empty when the path is not safe.
    static QString resolve(const QString &base, const QString &path);
};
