/*
 * Reads files under /proc and hands their text to ProcStatParser, turning its failure values into
 * zeros. Load needs two cpuTimes samples taken some time apart, since the counters only add up.
 */
#include "ProcStat.h"

#include "ProcStatParser.h"

#include <QFile>

#include <algorithm>

namespace {

QByteArray readProc(const char *path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("ProcStat: cannot read %s", path);
        return QByteArray();
    }
    return file.readAll();
}

// The parser answers -1 for a missing field; callers here get 0 instead.
double orZero(double value)
{
    return std::max(value, 0.0);
}

} // namespace

QString ProcStat::processorName()
{
    return ProcStatParser::cpuModelName(readProc("/proc/cpuinfo"));
}

double ProcStat::totalMemoryMb()
{
    return orZero(ProcStatParser::kilobyteFieldMb(readProc("/proc/meminfo"), "MemTotal"));
}

double ProcStat::availableMemoryMb()
{
    return orZero(ProcStatParser::kilobyteFieldMb(readProc("/proc/meminfo"), "MemAvailable"));
}

double ProcStat::processResidentMb()
{
    return orZero(ProcStatParser::kilobyteFieldMb(readProc("/proc/self/status"), "VmRSS"));
}

ProcStat::CpuTimes ProcStat::cpuTimes()
{
    CpuTimes times;
    if (!ProcStatParser::systemTimes(readProc("/proc/stat"), &times.total, &times.idle))
        times = CpuTimes();
    if (!ProcStatParser::processTimes(readProc("/proc/self/stat"), &times.process))
        times.process = 0;
    return times;
}

double ProcStat::systemLoad(const CpuTimes &before, const CpuTimes &after)
{
    // Covers equal or backward counters, which would divide by zero or wrap the unsigned
    // difference; a failed later sample, being zero, ends here too.
    if (after.total <= before.total || after.idle < before.idle)
        return 0;
    const double total = after.total - before.total;
    const double idle = after.idle - before.idle;
    // With total up by 400 and idle by 300, the load is 100 * 100 / 400 = 25 per cent.
    return std::clamp(100.0 * (total - idle) / total, 0.0, 100.0);
}

// Share of the whole machine, as the studio's load figures have always been.
double ProcStat::processLoad(const CpuTimes &before, const CpuTimes &after)
{
    if (after.total <= before.total || after.process < before.process)
        return 0;
    const double total = after.total - before.total;
    // The total spans all processors: 100 ticks of this process out of 800 give 12.5, even if it
    // kept one of eight cores busy.
    return std::clamp(100.0 * (after.process - before.process) / total, 0.0, 100.0);
}
