#pragma once

#include <QString>
#include <QVector>

#include <sys/types.h>

// This user's processes as /proc shows them, and which of them hold a file
// open: who uses a camera device or a pipe. Only processes whose real and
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
    };

    explicit ProcessScan(const QString &procRoot = QStringLiteral("/proc"));

    // This user's processes but this one, in pid order.
    QVector<Process> processes() const;
    // Those of them with a descriptor open on the file at path (the same
    // file, or the same character device); empty when path cannot be looked at.
    QVector<Process> holdersOf(const QString &path) const;

private:
    // Calls visit with each of this user's process folders (open for *at
    // calls) in pid order.
    template <typename Visit>
    void forEachProcess(Visit visit) const;
    bool isUsers(int processFolder) const;

    QString m_root;
    uid_t m_user;
    qint64 m_self;
};
