#pragma once

#include "ProcessScan.h"

#include <QVector>

// Ends processes of this user that a scan found: each is held by a pidfd,
// read again through the scan and signalled only while it is still the same
// process (start time and program), so a reused id is never hit. SIGTERM
// first, SIGKILL to those still running when the grace period is over.
// Blocks until they ended or the second grace period ran out too.
class ProcessEnd
{
public:
    static constexpr int DefaultGraceMs = 3000;

    // The number of processes signalled.
    static int end(const QVector<ProcessScan::Process> &processes, const ProcessScan &scan,
                   int graceMs = DefaultGraceMs);
    static bool sameProcess(const ProcessScan::Process &a, const ProcessScan::Process &b);
};
