#pragma once

#include <QFile>
#include <QString>

// Makes a folder unwritable for this process until released or destroyed:
// its permissions lose every write bit, and for root, which writes whatever
// the bits say, the folder also gets the immutable flag (root with
// CAP_LINUX_IMMUTABLE on a file system that keeps file flags). isLocked()
// says whether it worked; why() says why not.
class UnwritableFolder
{
public:
    explicit UnwritableFolder(const QString &folder);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder &) = delete;
    UnwritableFolder &operator=(const UnwritableFolder &) = delete;

    bool isLocked() const { return m_locked; }
    QString why() const { return m_why; }
    // Gives the folder back as it was.
    void release();

private:
    bool setImmutable(bool on);

    QString m_folder;
    QFile::Permissions m_before;
    bool m_locked = false;
    bool m_immutable = false;
    QString m_why;
};
