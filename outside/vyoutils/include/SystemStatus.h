#pragma once

#include <QMutex>
#include <QPair>

#include "platform/ProcStat.h"

// Memory and processor load of the machine and of this process, from /proc.
class SystemStatus
{
public:
    static SystemStatus *instance();

    float getSysTotalMem();              // megabytes
    float getSysMemUsePercentage();      // 0..100
    int getCurProcessMemUsed();          // resident megabytes of this process
    // Processor load in per cent since the previous call: (system, process).
    // The first call measures over about 100 ms.
    QPair<float, float> getWinCpuUsePercentage();

private:
    SystemStatus() = default;

    QMutex m_mutex;
    bool m_hasSample = false;
    ProcStat::CpuTimes m_lastSample;
};
