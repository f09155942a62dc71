#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Ends the processes of a program that an update replaces: only the current
// user's own processes whose executable lies inside the installation folder
// and carries one of the given names. SIGTERM first, SIGKILL to those still
// running after a grace period. Each process is held by a pidfd opened after
// its identity was read, and its start time is read again before it is
// signalled, so a reused process id is never hit. No shell, no command line.
class ProcessKiller
{
public:
    static constexpr int GraceMs = 3000;

    struct Process
    {
        qint64 pid = 0;
        quint64 startTime = 0;   // clock ticks after boot, /proc/<pid>/stat
        QString executable;
    };

    // Blocks until the processes ended (or the grace periods ran out).
    static void killProcesses(const QStringList &names, const QString &installFolder);
    // The processes that killProcesses would end.
    static QList<Process> find(const QStringList &names, const QString &installFolder);

private:
    static bool readProcess(qint64 pid, Process *process);
};
