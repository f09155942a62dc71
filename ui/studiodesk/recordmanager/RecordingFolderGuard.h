#pragma once

#include <QString>

// Confines the deletions of recorded files to the user's recordings folder:
// a path is removed only when it lies strictly inside that folder, reached
// without a symbolic link, so a stored or handed-in path can never remove the
// folder itself, anything above it or anything a link points at.
class RecordingFolderGuard
{
public:
    // The user's recordings folder: the chosen save path, or the videos
    // folder's "Ocuvi", then "/" and the signed-in user's id.
    static QString recordingsRoot();

    // Whether `folder` is one recording's folder: a direct child of `root`
    // named by its start stamp ("yyyyMMdd-hhmmss.zzz"), strictly inside it
    // (ContainedPath). Paths from stored files are deleted only when this holds.
    static bool isRecordingFolder(const QString &root, const QString &folder, QString *why = nullptr);
    // Removes the recording folder that holds `file` with everything in it,
    // or (fileOnly) that file alone; anything that is not inside one
    // recording folder of the current user is left and logged in one line.
    static bool removeRecordingFolderOf(const QString &file, bool fileOnly = false);

    // Removes the file, or the folder with everything in it, when it lies
    // strictly inside `root` (ContainedPath; links inside the folder are
    // removed, never followed). False when the path is refused (logged),
    // missing or not completely removed.
    static bool removeInside(const QString &root, const QString &path);
};
