#pragma once

#include "vyocommonlib_global.h"

#include <QString>

// Pictures the user picks, copied into a folder of theirs (backgrounds,
// stickers): the file is read once within a size bound, its header checked
// against a pixel bound before anything is decoded, decoded whole, and the
// same bytes written under a temporary name that is then renamed to
// "userImage<yyyyMMdd-hhmmss.zzz><position>.<suffix of the decoded format>".
// An existing file of that name is never replaced. Any thread.
class VYOCOMMONLIB_EXPORT UserPictureCopy
{
public:
    static constexpr qint64 kMaxPixels = 4096LL * 4096LL;

    enum class Result { Copied, TooLarge, NotPicture, CopyFailed };

    // copy: the new file's path when Copied. A picture over kMaxPixels
    // counts as too large.
    static Result copyInto(const QString &source, const QString &folder, int position, qint64 maxBytes,
                           QString &copy);
    // Whether path, links resolved, names something inside folder.
    static bool liesInside(const QString &path, const QString &folder);
};
