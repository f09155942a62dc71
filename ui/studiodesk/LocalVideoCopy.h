#pragma once

#include <QString>

// Copies a video to a file the user chose. The copy goes into a temporary
// file in the target's folder that replaces the target only when complete,
// so an existing target stays whole when the copy fails.
class LocalVideoCopy
{
public:
    static bool copy(const QString &source, const QString &target);
    // The same on a thread of its own; the calling (interface) thread keeps
    // handling events until the copy ends.
    static bool copyInBackground(const QString &source, const QString &target);
    // Whether both name the same existing file.
    static bool isSameFile(const QString &source, const QString &target);
};
