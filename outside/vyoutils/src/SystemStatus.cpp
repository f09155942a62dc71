#include "SystemStatus.h"

#include <QMutexLocker>
#include <QThread>

SystemStatus *SystemStatus::instance()
{
    static SystemStatus *const status = new SystemStatus;
    return status;
}

float SystemStatus::getSysTotalMem()
{
    return float(ProcStat::totalMemoryMb());
}

float SystemStatus::getSysMemUsePercentage()
{
    const double total = ProcStat::totalMemoryMb();
    if (total <= 0)
        return 0;
    const double used = total - ProcStat::availableMemoryMb();
    return float(qBound(0.0, 100.0 * used / total, 100.0));
}

int SystemStatus::getCurProcessMemUsed()
{
    return qRound(ProcStat::processResidentMb());
}

QPair<float, float> SystemStatus::getWinCpuUsePercentage()
{
    QMutexLocker locker(&m_mutex);
    if (!m_hasSample) {
        m_lastSample = ProcStat::cpuTimes();
        m_hasSample = true;
        QThread::msleep(100);
    }
    const ProcStat::CpuTimes now = ProcStat::cpuTimes();
    const QPair<float, float> load(float(ProcStat::systemLoad(m_lastSample, now)),
                                   float(ProcStat::processLoad(m_lastSample, now)));
    m_lastSample = now;
    return load;
}
