#pragma once

#include <QByteArray>
#include <QString>

// Reading a file the user or another program may have swapped: a FIFO or a
// device in its place would hang the reader or feed it without end, so only
// a regular file is opened, without waiting, and no more than a bound is read.
class RegularFile
{
public:
    enum class Links { Follow, Refuse };
    // A file over the bound: refused, or its first maxBytes read.
    enum class Oversize { Refuse, Cut };
    // Refused: something else than a regular file, one over the bound, or a
    // link where links are refused. Failed: the system could not open or read it.
    enum class Status { Read, Refused, Failed };

    struct Result
    {
        Status status = Status::Failed;
        // Why not, when not read.
        QString reason;
        // Read, but only its first maxBytes (Oversize::Cut).
        bool cut = false;
    };

    // The file into bytes (emptied unless read). Logs nothing.
    static Result read(const QString &path, qint64 maxBytes, QByteArray *bytes, Links links = Links::Follow,
                       Oversize oversize = Oversize::Refuse);
};
