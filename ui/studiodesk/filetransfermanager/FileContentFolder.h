#pragma once

#include <QString>

// The folder of one file's prepared content: "<content root>/<md5>". Names
// from the network become plain file names inside it, and only this folder
// and files below it are ever deleted.
class FileContentFolder
{
public:
    FileContentFolder() = default;
    // Refuses (isUsable false) an empty root and a key that is not a content
    // key.
    FileContentFolder(const QString &root, const QString &md5);

    bool isUsable() const { return !m_strFolder.isEmpty(); }
    QString path() const { return m_strFolder; }
    // Creates the folder with its missing parents; false when it cannot be.
    bool make() const;
    // "<folder>/<name>.<ext>" with name and ext reduced to one plain file
    // name of at most 255 UTF-8 bytes (the name is shortened to fit); a name
    // that cannot be one becomes a new UUID.
    QString filePath(const QString &name, const QString &ext) const;
    // Whether path lies strictly inside the folder.
    bool contains(const QString &path) const;
    // Removes the folder with everything in it.
    void removeAll() const;
    // Removes one file of the folder; files elsewhere stay.
    void removeFile(const QString &path) const;

    // One plain file name part: no separators, not "." or "..", cut to at
    // most maxBytes UTF-8 bytes at a character boundary; empty when nothing
    // usable is left.
    static constexpr int MaxPlainNameBytes = 200;
    static QString plainName(const QString &text, int maxBytes = MaxPlainNameBytes);

private:
    QString m_strFolder;
};
