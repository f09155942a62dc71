#include "PeakMemory.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <algorithm>

#include <malloc.h>

namespace {

// A "Vm...:" line of /proc/self/status in MiB, or -1.
double statusMib(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).simplified().split(' ').value(0).toDouble() / 1024;
    }
    return -1;
}

} // namespace

PeakMemory::PeakMemory()
{
    // Freed memory the allocator keeps would be reused unseen by the mark.
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    const bool reset = clear.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && clear.write("5", 1) == 1;
    if (!reset)
        qInfo("PeakMemory: the high-water mark cannot be reset; the rise is counted above the old mark");
    const double resident = statusMib("VmRSS:");
    const double mark = statusMib("VmHWM:");
    m_start = resident < 0 || mark < 0 ? -1 : std::max(resident, mark);
}

double PeakMemory::riseMib() const
{
    const double mark = statusMib("VmHWM:");
    if (m_start < 0 || mark < 0)
        return -1;
    return std::max(0.0, mark - m_start);
}
