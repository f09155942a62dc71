#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <sys/types.h>

// This user's processes as /proc shows them, and which of them hold a file
// open or mapped: who uses a camera device, a pipe or a shared-memory
// object. Only processes whose real and
// effective user are this process's effective user are looked at, this
// process never; entries that vanish or cannot be read during a scan are
// passed over. The root is "/proc" but for tests.
class ProcessScan
{
public:
    struct Process
    {
        qint64 pid = 0;
        QString name;   // the file name of its program, else its command name
        QString executable;   // its program's path; empty when unreadable
        quint64 startTime = 0;   // clock ticks after boot; 0 when unreadable
        quint64 parentPid = 0;   // 0 when unreadable
    };

    explicit ProcessScan(const QString &procRoot = QStringLiteral("/proc"));

    // This user's processes but this one, in pid order.
    QVector<Process> processes() const;
    // Those of them with a descriptor open on the file at path (the same
    // file, or the same character device); empty when path cannot be looked at.
    QVector<Process> holdersOf(const QString &path) const;
    // Those with a descriptor open on any of the files, or any of them
    // mapped (by device and inode, as /proc/<pid>/maps names them); files
    // that cannot be looked at are left out.
    QVector<Process> usersOf(const QStringList &paths) const;
    // Those started by the process, by them, and so on.
    QVector<Process> descendantsOf(qint64 ancestor) const;
    // One of this user's processes read again, for a check just before it
    // is signalled; false when it is gone, another user's or this one.
    bool current(qint64 pid, Process *process) const;

private:
    // Calls visit with each of this user's process folders (open for *at
    // calls) in pid order.
    template <typename Visit>
    void forEachProcess(Visit visit) const;
    bool isUsers(int processFolder) const;
    static Process describe(qint64 pid, int processFolder);

    QString m_root;
    uid_t m_user;
    qint64 m_self;
};
