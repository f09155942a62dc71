#pragma once

#include <QSet>
#include <QString>

// Decides, entry by entry and in archive order, whether an archive entry may
// be written below the target folder and where. Refused: names that are
// absolute, drive-qualified, hold a backslash or a ".." part, or cannot be
// written in the file system's encoding; device files, FIFOs and sockets;
// symbolic links whose target leaves the folder; hard links to a name that
// is refused or to a symbolic link; anything that would be written through
// a symbolic link of the archive. Used by one thread.
class ArchiveEntryCheck
{
public:
    enum class Kind { File, Folder, SymbolicLink, HardLink, Other };

    struct Entry
    {
        Kind kind = Kind::File;
        QString name;
        bool nameReadable = true;   // false when the archive's name has no text form
        QString link;               // a symbolic link's text, a hard link's name
    };

    struct Verdict
    {
        bool allowed = false;
        QString relativePath;   // cleaned; empty for an entry that names the folder itself
        QString targetPath;     // the folder, '/', the relative path
        QString linkPath;       // a hard link's target below the folder
        QString reason;         // why it was refused
    };

    // `folder` is the target folder's canonical path.
    explicit ArchiveEntryCheck(const QString &folder);

    Verdict check(const Entry &entry);

private:
    QString cleanName(const QString &name, QString *reason) const;
    bool throughLink(const QString &relativePath) const;

    QString m_folder;
    QSet<QString> m_links;
};
