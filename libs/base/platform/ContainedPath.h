#pragma once

#include <QString>

// The rule for a path handed in or read from a file before anything is
// removed there: it must name an entry strictly inside a given folder,
// reached without a symbolic link, so it can never name the folder itself,
// anything above it or anything a link points at.
class ContainedPath
{
public:
    // Whether `path` names an existing entry strictly inside `root`, with no
    // symbolic link on the way or at the end; `why` says why not.
    static bool isStrictlyInside(const QString &root, const QString &path, QString *why = nullptr);
};
