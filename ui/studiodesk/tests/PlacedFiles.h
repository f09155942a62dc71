#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

// Files a test puts below a folder it does not own (the program's folder):
// on destruction they go, then each folder made for them, deepest first and
// only while empty, so nothing another program put there is touched.
class PlacedFiles
{
public:
    PlacedFiles() = default;
    PlacedFiles(const PlacedFiles &) = delete;
    PlacedFiles &operator=(const PlacedFiles &) = delete;
    ~PlacedFiles()
    {
        for (const QString &file : qAsConst(m_files))
            QFile::remove(file);
        for (auto folder = m_madeFolders.crbegin(); folder != m_madeFolders.crend(); ++folder)
            QDir().rmdir(*folder);
    }

    // Takes a file to remove, first making the folders it goes in; returns
    // its path for whoever writes it.
    QString take(const QString &path)
    {
        QStringList missing;
        for (QString folder = QFileInfo(path).absolutePath(); !QFileInfo::exists(folder);
             folder = QFileInfo(folder).path())
            missing.prepend(folder);
        for (const QString &folder : qAsConst(missing)) {
            if (QDir().mkdir(folder))
                m_madeFolders << folder;
        }
        if (!m_files.contains(path))
            m_files << path;
        return path;
    }

private:
    QStringList m_files;
    QStringList m_madeFolders;   // in the order made, outer first
};
