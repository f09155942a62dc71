#include "PeakMemory.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <algorithm>
#include <atomic>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define OCUVI_PEAK_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OCUVI_PEAK_FROM_HEAP 1
#endif
#endif

#ifdef OCUVI_PEAK_FROM_HEAP
// The sanitizer's allocator interface (gcc installs no header for it).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void *, size_t),
                                              void (*free_hook)(const volatile void *));
size_t __sanitizer_get_allocated_size(const volatile void *p);
int __sanitizer_get_ownership(const volatile void *p);
}
#endif

namespace {

#ifdef OCUVI_PEAK_FROM_HEAP
// The heap bytes allocated since the hooks came, less those freed since (a
// block older than the hooks makes it fall below where it stood), and the
// highest it reached since the last reset. The hooks run on every thread:
// one count for the process, constant-initialised.
struct HeapCount
{
    std::atomic<long long> live{0};
    std::atomic<long long> peak{0};
};

HeapCount &heapCount()
{
    static HeapCount count;
    return count;
}

void countMalloc(const volatile void *, size_t size)
{
    HeapCount &heap = heapCount();
    const long long live = heap.live.fetch_add(static_cast<long long>(size)) + static_cast<long long>(size);
    long long peak = heap.peak.load();
    while (live > peak && !heap.peak.compare_exchange_weak(peak, live)) {
    }
}

// Runs before the block is released, while its size is still known.
void countFree(const volatile void *block)
{
    if (block && __sanitizer_get_ownership(block))
        heapCount().live.fetch_sub(static_cast<long long>(__sanitizer_get_allocated_size(block)));
}

double heapMib(long long bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}
#endif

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
#ifdef OCUVI_PEAK_FROM_HEAP
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(countMalloc, countFree) != 0;
    if (hooked) {
        HeapCount &heap = heapCount();
        m_heapStart = heap.live.load();
        heap.peak.store(m_heapStart);
        m_fromHeap = true;
        return;
    }
#endif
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
#ifdef OCUVI_PEAK_FROM_HEAP
    if (m_fromHeap)
        return std::max(0.0, heapMib(heapCount().peak.load() - m_heapStart));
#endif
    const double mark = statusMib("VmHWM:");
    if (m_start < 0 || mark < 0)
        return -1;
    return std::max(0.0, mark - m_start);
}
