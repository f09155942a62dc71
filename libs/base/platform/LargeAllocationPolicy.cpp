/*
 * Tunes glibc's malloc through mallopt and trims it on request; elsewhere it does nothing.
 */
#include "LargeAllocationPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

bool LargeAllocationPolicy::install()
{
#if defined(__GLIBC__)
    // Stored first so that one refused setting does not keep the others from being tried.
    const bool threshold = mallopt(M_MMAP_THRESHOLD, int(kThreshold)) == 1;
    const bool trim = mallopt(M_TRIM_THRESHOLD, int(kTrimThreshold)) == 1;
    return mallopt(M_ARENA_MAX, kMaxArenas) == 1 && threshold && trim;
#else
    return false;
#endif
}

void LargeAllocationPolicy::returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
