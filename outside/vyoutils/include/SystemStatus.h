#pragma once

#include <QMutex>
#include <QPair>

#include "platform/ProcStat.h"

#include <memory>

class StatusSampler;
class SystemStatusTestAccess;

// Memory and processor load of the machine and of this process, from /proc.
// The getters may be called from any thread.
class SystemStatus
{
public:
    static constexpr int kDefaultCheckIntervalMs = 60000;

    static SystemStatus *instance();

    float getSysTotalMem();              // megabytes
    float getSysMemUsePercentage();      // 0..100
    int getCurProcessMemUsed();          // resident megabytes of this process
    // Processor load in per cent since the previous call: (system, process).
    // The first call measures over about 100 ms.
    QPair<float, float> getWinCpuUsePercentage();

    // The check logs the load figures at once and then every interval, on a
    // thread of its own; a second start while one runs is ignored. Stopping
    // joins that thread. Main thread.
    void startCheckStatus(int intervalMs = kDefaultCheckIntervalMs);
    void stopCheckStatus();
    // Stops the check and forgets the processor sample; harmless when repeated.
    // Main thread.
    void release();

private:
    friend class ::SystemStatusTestAccess;

    SystemStatus();
    ~SystemStatus();

    void logStatus();   // the check's thread

    QMutex m_mutex;
    bool m_hasSample = false;
    ProcStat::CpuTimes m_lastSample;
    std::unique_ptr<StatusSampler> m_checker;
};
