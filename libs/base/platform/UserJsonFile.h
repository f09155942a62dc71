#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

// The small JSON files kept per user: every owner reads them with the same
// notion of missing, empty and damaged, and never leaves one half-written.
class UserJsonFile
{
public:
    enum class Status { Missing, Empty, Unreadable, Broken, Ok };

    // Which bad files read() moves aside through FileQuarantine. An empty file
    // is a valid "nothing stored" for some owners, so it is asked for apart.
    enum KeepAsideFlag {
        KeepNothing = 0x0,
        KeepBroken = 0x1,
        KeepEmpty = 0x2,
        KeepUnreadable = 0x4,
    };
    Q_DECLARE_FLAGS(KeepAside, KeepAsideFlag)

    struct ReadResult
    {
        Status status = Status::Missing;
        QJsonDocument document;
        QByteArray bytes;
        // Why the file could not be opened or parsed.
        QString errorString;
    };

    enum class WriteStatus {
        Written,
        OpenFailed,     // the temporary file beside the target could not be made
        Stopped,             // the continue check said no before any byte was written
        StoppedAfterWrite,   // it said no once the bytes were written, before the commit
        CommitFailed,        // a short write, a failed flush or a failed replace
    };
    using ContinueCheck = std::function<bool()>;

    // The largest file read; a bigger one is Unreadable.
    static constexpr qint64 MaxBytes = 64 * 1024 * 1024;

    // Owners log their own lines from the status. Only a regular file is
    // read (a FIFO, device or folder in its place is Unreadable, logged), and
    // opening never waits.
    static ReadResult read(const QString &path, KeepAside keepAside = KeepNothing);

    // The root object of a file that parses (an empty object when its root
    // is no object), or nothing. A missing file is not logged; one that cannot
    // be opened logs "The local json file open failed.", one that does not
    // parse (an empty one too) "parse json error". The status, when asked
    // for, tells them apart.
    static std::optional<QJsonObject> readObject(const QString &path, KeepAside keepAside = KeepNothing,
                                                 Status *status = nullptr);

    // Replaces the file only once every byte is written; permissions, when
    // given, are set before the new file takes the old one's place.
    static bool write(const QString &path, const QByteArray &bytes,
                      QFileDevice::Permissions permissions = QFileDevice::Permissions(),
                      QString *errorString = nullptr);

    // The same for a buffer serialized elsewhere, taken as it is without a
    // copy. mayContinue, when given, is asked before the bytes are written
    // and again before the commit; either "no" leaves the old file, and the
    // status tells the two apart.
    static WriteStatus write(const QString &path, const char *data, qint64 size,
                             const ContinueCheck &mayContinue = ContinueCheck(), QString *errorString = nullptr);

    // write() for owners that only log a failure: a warning with the path and
    // the reason, "The json file open failed." when the temporary file could
    // not be made, else "saving <what> failed:".
    static bool writeLogged(const QString &path, const char *data, qint64 size, const char *what,
                            QString *errorString = nullptr);

    // A save killed between writing its temporary copy and the swap leaves
    // the copy ("<file name>.XXXXXX" beside it): removed, but for the file
    // itself and any other name. For the owner's start, before it reads.
    static void removeSaveLeftovers(const QString &path);

private:
    static WriteStatus writeBytes(const QString &path, const char *data, qint64 size,
                                  QFileDevice::Permissions permissions, const ContinueCheck &mayContinue,
                                  QString *errorString);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(UserJsonFile::KeepAside)
