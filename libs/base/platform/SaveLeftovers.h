#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// What a save cut short leaves: a QSaveFile writes "<name>.XXXXXX" beside
// its target and renames it at commit, so a save killed in between leaves the
// temporary for good. Only names of that shape whose target is a kind of
// file the studio saves are taken, and only those older than `before`.
class SaveLeftovers
{
public:
    // Removes the leftovers in the folders and their sub-folders (links are
    // not followed); returns how many went. Each removal is logged.
    static int sweep(const QStringList &folders, const QDateTime &before);
    // True when the file name is a temporary of a save.
    static bool isLeftoverName(const QString &fileName);
    // The per-user folders of the studio.
    static QStringList ownFolders();

    SaveLeftovers() = delete;
};
