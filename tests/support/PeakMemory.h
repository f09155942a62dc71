#pragma once

#include <QtGlobal>

// How far the process's resident high-water mark rose over a stretch of a
// test: a memory bound that never depends on time. The kernel's mark is reset
// at the start where it lets it (/proc/self/clear_refs); elsewhere the rise
// is counted above the mark as it stood, which can only under-count.
// Under the address sanitizer the resident mark holds its shadow and the
// freed blocks it keeps from reuse: there the rise is that of the heap the
// process holds, counted by the sanitizer's allocation hooks.
class PeakMemory
{
public:
    PeakMemory();

    // MiB the mark rose above where it started; -1 without /proc.
    double riseMib() const;

private:
    double m_start = -1;
    // Under the address sanitizer: the heap count's bytes at the start.
    bool m_fromHeap = false;
    long long m_heapStart = 0;
};
