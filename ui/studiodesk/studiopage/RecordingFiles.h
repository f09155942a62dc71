#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class RecordingFilesTestAccess;

// Where the studio page keeps its recordings and how it names them: the
// user's recordings folder, one folder per recording and one file per piece,
// all named by the local time as "yyyyMMdd-hhmmss.zzz"; and the clean-up of
// what an earlier run left behind. Deletions stay strictly inside the user's
// recordings folder, and never take a recording the user did not end or a
// file the upload queue names.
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

    // The remembered recording: one the user finished or abandoned loses its
    // pieces unless an upload was under way (files the upload queue names
    // always stay); one that ended with the program (a crash, a kill) is kept
    // and its folder returned, so the user can be told. The settings that
    // name it are cleared, and empty recording folders older than 30 days go
    // from a chosen save path. Empty when nothing was kept.
    QString handleLastRecordTempFile();
    // The current recording was finished or abandoned by the user.
    static void noteRecordingEnded();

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
    friend class ::RecordingFilesTestAccess;

    QDateTime now() const;
    QString keptRecording(const QString &folder) const;
    void removeEndedPieces(const QString &folder) const;
    void sweepEmptyOldFolders() const;

    Clock m_clock;
    QString m_strRecordPath;
};
