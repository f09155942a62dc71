#pragma once

#include <QString>

// Readers of /proc: processor name, memory and processor load.
class ProcStat
{
public:
    struct CpuTimes
    {
        quint64 total = 0;    // all jiffies of the system
        quint64 idle = 0;     // idle + iowait
        quint64 process = 0;  // utime + stime of this process
    };

    static QString processorName();       // "model name" of /proc/cpuinfo
    static double totalMemoryMb();        // MemTotal
    static double availableMemoryMb();    // MemAvailable
    static double processResidentMb();    // VmRSS of this process
    static CpuTimes cpuTimes();
    // Processor load in per cent between two samples: system and this process.
    static double systemLoad(const CpuTimes &before, const CpuTimes &after);
    static double processLoad(const CpuTimes &before, const CpuTimes &after);
};
