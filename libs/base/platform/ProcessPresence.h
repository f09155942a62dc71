#pragma once

#include <QtGlobal>

// Whether a process of this machine still runs, asked by its id with signal 0
// (nothing is sent).
class ProcessPresence
{
public:
    // False for ids that name no single process: 0 and below (signal 0 to
    // those would ask a process group or every process) and ids beyond pid_t.
    static bool isAlive(qint64 pid);
};
