#pragma once

#include <QFileInfoList>
#include <QString>
#include <QStringList>

// Copies files and folder trees into an installation. A destination with
// the source's MD5 is left untouched; a differing one is deleted first, or,
// when it cannot be deleted (in use), moved aside as
// "<name>.updater<4 hex digits>" and deleted after the copy where possible
// (removeStaleFiles clears what stays). Links are copied as links, with their
// target relative to their folder.
class FileCopy
{
public:
    static bool copyFile(const QString &source, const QString &destination);
    // Skips "." and "..", hidden entries, files named "HNLog.txt" and folders
    // whose base name is "backup" or "fixupdate".
    static bool copyDir(const QString &source, const QString &destination);
    // The paths, relative to the folders, of the files and links copyDir
    // would write: those missing from the destination or differing there.
    static QStringList changedFiles(const QString &source, const QString &destination);
    // ".updater" and a fresh group of four lower-case hex digits.
    static QString movedAsideSuffix();

private:
    // The entries of a folder copyDir takes, in its order.
    static QFileInfoList copiedEntries(const QString &folder);
    static void collectChanged(const QString &source, const QString &destination, const QString &prefix,
                               QStringList *changed);
    static bool copyLink(const QString &link, const QString &destination, const QString &failureShown);
    // Deletes a differing destination, or moves it aside; the suffix used.
    static QString clearDestination(const QString &destination);
};
