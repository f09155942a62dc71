/*
 * Reports memory and processor load from ProcStat readings, on request or as a periodic log line.
 * Processor load is the difference between two readings, so the latest one is kept under a mutex
 * and shared by direct callers and the sampler thread.
 */
#include "SystemStatus.h"

#include "StatusSampler.h"

#include <QDebug>
#include <QMutexLocker>
#include <QThread>

SystemStatus *SystemStatus::instance()
{
    // Allocated once and not deleted, so it stays usable while other statics are destroyed.
    static SystemStatus *const status = new SystemStatus;
    return status;
}

SystemStatus::SystemStatus() = default;

SystemStatus::~SystemStatus() = default;

float SystemStatus::getSysTotalMem()
{
    return float(ProcStat::totalMemoryMb());
}

float SystemStatus::getSysMemUsePercentage()
{
    const double total = ProcStat::totalMemoryMb();
    // Guards the division; with 8000 MB in total and 6000 available the result is 25.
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
    // The first call has nothing to compare with, so it takes a base reading and blocks for 100
    // ms. Later calls cover the time since the previous call, whoever made it.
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

void SystemStatus::startCheckStatus(int intervalMs)
{
    // A running check keeps its interval; a new one takes effect only after stopCheckStatus().
    if (m_checker)
        return;
    const int interval = intervalMs > 0 ? intervalMs : kDefaultCheckIntervalMs;
    qInfo() << "SystemStatus: checking the load every" << interval << "ms";
    m_checker = std::make_unique<StatusSampler>([this] { logStatus(); }, std::chrono::milliseconds(interval));
}

void SystemStatus::stopCheckStatus()
{
    if (!m_checker)
        return;
    // Destroying the sampler joins its thread, so this waits for a log line in progress.
    m_checker.reset();
    qInfo() << "SystemStatus: load check stopped";
}

void SystemStatus::release()
{
    // Must come before the lock: the sampler thread takes m_mutex in logStatus(), and joining it
    // with the mutex held would deadlock.
    stopCheckStatus();
    QMutexLocker locker(&m_mutex);
    m_hasSample = false;
}

void SystemStatus::logStatus()
{
    const QPair<float, float> processor = getWinCpuUsePercentage();
    qInfo().noquote() << QStringLiteral("SystemStatus: memory %1% of %2 MB, process %3 MB, processor %4% (process %5%)")
                             .arg(double(getSysMemUsePercentage()), 0, 'f', 1)
                             .arg(double(getSysTotalMem()), 0, 'f', 0)
                             .arg(getCurProcessMemUsed())
                             .arg(double(processor.first), 0, 'f', 1)
                             .arg(double(processor.second), 0, 'f', 1);
}
