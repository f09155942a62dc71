#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// Where the studio page keeps its recordings and how it names them: the
// user's recordings folder, one folder per recording and one file per piece,
// all named by the local time as "yyyyMMdd-hhmmss.zzz"; and the clean-up of
// what an earlier run left behind. Deletions stay strictly inside the user's
// recordings folder.
class RecordingFiles
{
public:
    using Clock = std::function<QDateTime()>;

    // clock: the local time; empty for the system clock.
    explicit RecordingFiles(Clock clock = {});

    void setClock(Clock clock) { m_clock = std::move(clock); }
    static QString stamp(const QDateTime &when);

    // The user's recordings folder from the settings, created with its
    // parents (a failure is logged only).
    void initRecordPath();
    QString recordPath() const { return m_strRecordPath; }

    // The pieces of an unfinished recording are removed unless an upload was
    // under way, the two settings that name it are cleared, and empty
    // recording folders older than 30 days go from a chosen save path.
    void handleLastRecordTempFile();

    // A new recording: its folder and its first piece share one stamp.
    struct FirstPiece
    {
        QString folder;
        QString file;
    };
    FirstPiece firstPiece() const;
    // A new recording folder's path, without creating it.
    QString newRecordingFolder() const;
    // The name of a piece (or of the clip page's file) starting now.
    QString pieceFileIn(const QString &folder) const;

    // Creates the folder with its parents; logs either way, false on failure.
    static bool ensureFolder(const QString &folder);
    // Removes a recording folder with everything in it, only when it lies
    // strictly inside the recordings folder; anything else is logged and left.
    bool removeRecordingFolder(const QString &folder) const;

private:
    QDateTime now() const;
    void removeUnfinishedPieces(const QString &folder) const;
    void sweepEmptyOldFolders() const;

    Clock m_clock;
    QString m_strRecordPath;
};
