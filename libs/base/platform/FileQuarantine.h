#pragma once

#include <QString>

// A per-user file that does not parse is moved out of the way before it is
// replaced, so whatever it held can still be recovered by hand.
class FileQuarantine
{
public:
    // Renames <path> to <path>.broken (replacing an older one); returns the new
    // path, or an empty text when the file could not be moved.
    static QString keepAside(const QString &path);
    // Where keepAside puts the file of path.
    static QString keptAsidePath(const QString &path);
    // Renames <path> (a link or FIFO itself, never what it names) to
    // <path>.broken-<yyyyMMdd-HHmmss-zzz>, never replacing an earlier one.
    // The new path, or an empty text; logs one line either way.
    static QString keepAsideStamped(const QString &path);
};
