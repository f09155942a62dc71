#pragma once

#include "platform/ProcessScan.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Ends the processes of a program that an update replaces: only the current
// user's own processes whose executable lies inside the installation folder
// and carries one of the given names (platform/ProcessEnd: SIGTERM, SIGKILL
// after a grace period, a reused process id never hit). No shell, no
// command line.
class ProcessKiller
{
public:
    static constexpr int GraceMs = 3000;

    // Blocks until the processes ended (or the grace periods ran out).
    static void killProcesses(const QStringList &names, const QString &installFolder);
    // The processes that killProcesses would end.
    static QVector<ProcessScan::Process> find(const QStringList &names, const QString &installFolder);
};
